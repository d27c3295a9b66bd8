/*
 * Checks that ReadOnlyFile and TextReader refuse a FIFO, a link to an endless device, a folder and
 * a missing file at once, rather than blocking, and that the error code tells these cases apart.
 */
#include <cerrno>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/read_only_file.h"
#include "platform/text_file.h"
#include "support/hostile_files.h"
#include "support/temp_folder.h"

TEST(PosixReadOnlyFile, RefusesAtOnceWhatIsNoRegularFile)
{
    TempFolder folder;
    MakeFifo(folder.File("fifo"));
    MakeLinkToZero(folder.File("zero"));
    folder.MakeFolder("folder");
    ASSERT_EQ(symlink(folder.File("fifo").c_str(), folder.File("link to fifo").c_str()), 0);
    struct Case { std::string name; int error; };
    for (const Case& c : std::vector<Case>{{"fifo", EINVAL}, {"link to fifo", EINVAL}, {"zero", EINVAL},
                                           {"folder", EISDIR}, {"missing", ENOENT}}) {
        SCOPED_TRACE(c.name);
        ExpectEndsSoon(
            [&] {
                platform::ReadOnlyFile file;
                EXPECT_FALSE(file.Open(folder.File(c.name)));
                // Read straight after the failed Open, before another call can replace the code.
                EXPECT_EQ(platform::LastOsErrorCode(), c.error);
                EXPECT_FALSE(file.IsOpen());
                platform::TextReader reader;
                EXPECT_FALSE(reader.Open(folder.File(c.name)));
                // Starts with text, to show that a failed ReadLine empties the line and does not
                // leave the old one in it.
                std::string line = "old";
                EXPECT_FALSE(reader.ReadLine(line));
                EXPECT_EQ(line, "");
            },
            folder.File("fifo"));
    }
}
