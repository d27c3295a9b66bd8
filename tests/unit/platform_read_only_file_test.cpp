#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/read_only_file.h"
#include "platform/text_file.h"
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

// True when the bytes were written at the end of the file.
bool Append(const std::string& path, const std::string& bytes)
{
    std::ofstream more(Utf8Path(path), std::ios::binary | std::ios::app);
    more << bytes;
    more.close();
    return !more.fail();
}

} // namespace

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
    // On Windows the open file keeps the writer out.
    const bool appended = Append(folder.File("log"), std::string(50000, 'b'));
    EXPECT_EQ(ReadToTheEnd(file, 7000), start);

    platform::TextReader reader;
    ASSERT_TRUE(reader.Open(folder.File("log")));
    Append(folder.File("log"), "\nafter\n");
    std::string line;
    std::vector<std::string> lines;
    while (reader.ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ(lines, (std::vector<std::string>{start + (appended ? std::string(50000, 'b') : "")}));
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
