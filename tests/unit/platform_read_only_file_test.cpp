#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/read_only_file.h"
#include "platform/text_file.h"
#include "support/hostile_files.h"
#include "support/temp_folder.h"

namespace {

// Everything the file gives, in pieces of at most piece bytes.
std::string ReadToTheEnd(platform::ReadOnlyFile& file, std::size_t piece = 4096)
{
    std::string bytes, buffer(piece, '\0');
    while (const std::size_t got = file.Read(buffer.data(), buffer.size()))
        bytes.append(buffer.data(), got);
    return bytes;
}

} // namespace

TEST(PlatformReadOnlyFile, RefusesAtOnceWhatIsNoRegularFile)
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
                EXPECT_EQ(platform::LastOsErrorCode(), c.error);
                EXPECT_FALSE(file.IsOpen());
                platform::TextReader reader;
                EXPECT_FALSE(reader.Open(folder.File(c.name)));
                std::string line = "old";
                EXPECT_FALSE(reader.ReadLine(line));
                EXPECT_EQ(line, "");
            },
            folder.File("fifo"));
    }
}

// A writer that goes on appending (a helper the compiler left behind) cannot
// keep a reader going: it stops at the size the file had when it opened.
TEST(PlatformReadOnlyFile, ReadsNoFurtherThanTheSizeAtOpening)
{
    TempFolder folder;
    const std::string start(100000, 'a');
    folder.Write("log", start);
    platform::ReadOnlyFile file;
    ASSERT_TRUE(file.Open(folder.File("log")));
    EXPECT_EQ(file.Size(), start.size());
    {
        std::ofstream more(folder.File("log"), std::ios::binary | std::ios::app);
        more << std::string(50000, 'b');
    }
    EXPECT_EQ(ReadToTheEnd(file, 7000), start);

    platform::TextReader reader;
    ASSERT_TRUE(reader.Open(folder.File("log")));
    {
        std::ofstream more(folder.File("log"), std::ios::binary | std::ios::app);
        more << "\nafter\n";
    }
    std::string line;
    std::vector<std::string> lines;
    while (reader.ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{start + std::string(50000, 'b')}));
}

TEST(PlatformTextReader, AFileLargerThanTheLimitDoesNotOpen)
{
    TempFolder folder;
    folder.Write("six", "/usr/bin/vi\r\n");
    platform::TextReader reader;
    EXPECT_TRUE(reader.Open(folder.File("six"), 13));
    EXPECT_FALSE(reader.Open(folder.File("six"), 12));
    EXPECT_FALSE(reader.IsOpen());
}
