#include <string>

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/read_only_file.h"
#include "platform/text_file.h"
#include "support/temp_folder.h"

namespace {

// Device names open like files on Windows; none of them is a file with an
// end, so none is read (CON would wait for typing, a pipe for its writer).
TEST(WindowsReadOnlyFile, DevicesAreRefusedAtOnce)
{
    for (const std::string device : {"NUL", "CON", "\\\\.\\NUL"}) {
        SCOPED_TRACE(device);
        platform::ReadOnlyFile file;
        EXPECT_FALSE(file.Open(device));
        EXPECT_FALSE(file.IsOpen());
        platform::TextReader reader;
        EXPECT_FALSE(reader.Open(device));
    }
    TempFolder folder;
    folder.Write("Durvan.par", "C:\\fpc\\bin\\fpc.exe\r\n");
    platform::ReadOnlyFile file;
    ASSERT_TRUE(file.Open(folder.File("Durvan.par")));
    EXPECT_EQ(file.Size(), 20u);
}

} // namespace
