#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report/report_file.h"
#include "support/hostile_files.h"
#include "support/temp_folder.h"
#include "toolkit/file_open_error.h"

namespace {

// A report that is no regular file is refused at once, whatever it is: a FIFO
// nobody writes would hold the open for ever, a link to /dev/zero the read.
TEST(PosixReportFile, OnlyARegularFileIsReadAndNothingWaits)
{
    TempFolder folder;
    struct Case {
        std::string name;
        void (*make)(const std::string&);
    };
    for (const Case& c : std::vector<Case>{{"fifo.txt", MakeFifo}, {"zero.txt", MakeLinkToZero}}) {
        const std::string path = folder.File(c.name);
        c.make(path);
        bool refused = false;
        ExpectEndsSoon(
            [&] {
                try {
                    report::ReadReportFile(path);
                } catch (const toolkit::FileOpenError&) {
                    refused = true;
                }
            },
            path);
        EXPECT_TRUE(refused) << c.name;
    }
}

} // namespace
