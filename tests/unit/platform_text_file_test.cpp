/*
 * Checks how text files are split into lines and how lines are written back, byte for byte, using
 * real files in a temporary folder. TextReader ends lines at LF, drops CRs and treats Ctrl+Z
 * according to its mode; TextWriter closes each line with CR LF. A file has to be opened or
 * created first: without one, reading gives false and an empty line, but writing raises an
 * InOutError.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/text_file.h"
#include "support/temp_folder.h"

using platform::TextReader;
using platform::TextWriter;
using CtrlZ = platform::TextReader::CtrlZ;

namespace {

// The reader fills 64 KiB at a time; these put a line end on both sides of that edge.
constexpr std::size_t Chunk = 64 * 1024;

// Reads a file to its end and also checks the state the reader is left in, so each row of the
// table using it tests that too.
std::vector<std::string> ReadAll(const std::string& path, CtrlZ mode)
{
    TextReader reader(mode);
    // An ASSERT can't be used here, because it returns without a value and this function has to
    // return its lines.
    EXPECT_TRUE(reader.Open(path)) << path;
    std::vector<std::string> lines;
    // Starts with text in it, so that even an empty file shows whether a failed ReadLine clears
    // the line.
    std::string line = "not cleared";
    while (reader.ReadLine(line))
        lines.push_back(line);
    EXPECT_EQ(line, "") << "the line after the end of the text is empty";
    EXPECT_TRUE(reader.AtEnd());
    reader.Close();
    return lines;
}

using Lines = std::vector<std::string>;

} // namespace

TEST(PlatformTextReader, LineRules)
{
    struct Case { const char* name; std::string bytes; CtrlZ mode; Lines lines; };
    const CtrlZ Text = CtrlZ::EndsText, Line = CtrlZ::EndsLineText;
    // Longer than three chunks (196608 bytes), so the line has to be put together from four fills.
    const std::string longLine(200000, 'x');
    // In the Text mode a Ctrl+Z ends everything wherever it stands. In the Line mode it does so
    // only at the start of a line; further in, it drops the rest of that line, and reading goes on
    // after the LF. In the edge rows the CR is the last byte of the first chunk with its LF in the
    // next, or the Ctrl+Z opens the second chunk and must still be seen as standing at a line
    // start. Literals are split after \x1A because a hex digit behind it would join the escape.
    for (const Case& c : std::vector<Case>{
             {"empty file", "", Text, {}},
             {"LF", "a\nb\n", Text, {"a", "b"}},
             {"CR LF", "a\r\nb\r\n", Text, {"a", "b"}},
             {"mixed ends read alike", "a\nb\r\nc", Text, {"a", "b", "c"}},
             {"lone CR dropped", "a\rb\n", Text, {"ab"}},
             {"CR before CR LF", "a\r\r\nb", Text, {"a", "b"}},
             {"last line without LF", "a\nlast", Text, {"a", "last"}},
             {"empty lines", "\n\r\n\n", Text, {"", "", ""}},
             {"blanks kept", "  path with blanks  \n", Text, {"  path with blanks  "}},
             {"code-page bytes kept", "\xB3\xF3\x64\xBF\xA5\n", Text, {"\xB3\xF3\x64\xBF\xA5"}},
             {"NUL kept", std::string("a\0b\n", 4), Text, {std::string("a\0b", 3)}},
             {"Ctrl+Z at line start ends text", "1\n2\n3\n\x1A" "4\n5\n", Text, {"1", "2", "3"}},
             {"Ctrl+Z inside a line ends text", "a\x1A" "b\nc\n", Text, {"a"}},
             {"Ctrl+Z first", "\x1A" "a\n", Text, {}},
             {"Ctrl+Z after last LF", "a\n\x1A", Text, {"a"}},
             {"log: Ctrl+Z at line start ends text", "a\n\x1A" "b\nc\n", Line, {"a"}},
             {"log: Ctrl+Z inside a line ends that line", "a\x1A" "b\nc\n", Line, {"a", "c"}},
             {"log: Ctrl+Z before CR LF", "a\x1A\r\nc", Line, {"a", "c"}},
             {"log: two Ctrl+Z in a line", "a\x1A" "b\x1A" "c\nd", Line, {"a", "d"}},
             {"log: Ctrl+Z in the last line", "a\nb\x1A" "c", Line, {"a", "b"}},
             {"very long line", longLine + "\nshort", Text, {longLine, "short"}},
             {"CR LF across the chunk edge", std::string(Chunk - 1, 'y') + "\r\nz", Text,
              {std::string(Chunk - 1, 'y'), "z"}},
             {"Ctrl+Z right after the chunk edge", std::string(Chunk - 1, 'y') + "\n\x1A" "z\n", Line,
              {std::string(Chunk - 1, 'y')}},
         }) {
        TempFolder folder;
        folder.Write("f.txt", c.bytes);
        EXPECT_EQ(ReadAll(folder.File("f.txt"), c.mode), c.lines) << c.name;
    }
}

TEST(PlatformTextReader, OnlyTheBytesAskedForAreKeptOfALine)
{
    struct Case { const char* name; std::string bytes; CtrlZ mode; Lines lines; };
    const CtrlZ Text = CtrlZ::EndsText, Line = CtrlZ::EndsLineText;
    // The limit is five bytes, counted after CRs are dropped. The rest of the line is still read
    // through, so that its LF or Ctrl+Z takes effect: abcdefgh gives abcde, and the next call
    // starts at xy, not at fgh.
    for (const Case& c : std::vector<Case>{
             {"cut, then the next line whole", "abcdefgh\nxy\n", Text, {"abcde", "xy"}},
             {"a line as long as kept", "abcde\nxy", Text, {"abcde", "xy"}},
             {"dropped CRs take no room", "a\rb\rcdefg\n", Text, {"abcde"}},
             {"Ctrl+Z past the kept bytes still ends the text", "abcdefg\x1A" "h\nz\n", Text, {"abcde"}},
             {"log: Ctrl+Z past the kept bytes", "abcdefg\x1A" "h\nz\n", Line, {"abcde", "z"}},
             {"read past over several chunks", std::string(3 * Chunk + 7, 'y') + "\r\nz", Text, {"yyyyy", "z"}},
         }) {
        TempFolder folder;
        folder.Write("f.txt", c.bytes);
        TextReader reader(c.mode);
        ASSERT_TRUE(reader.Open(folder.File("f.txt")));
        Lines lines;
        for (std::string line; reader.ReadLine(line, 5);)
            lines.push_back(line);
        EXPECT_EQ(lines, c.lines) << c.name;
    }
}

TEST(PlatformTextReader, ReadingPastTheEndGivesEmptyLines)
{
    TempFolder folder;
    folder.Write("three.par", "/usr/bin/vi\n/usr/bin/fpc\r\n/doc/rtl.pdf\r\n");
    TextReader reader;
    ASSERT_TRUE(reader.Open(folder.File("three.par")));
    EXPECT_FALSE(reader.AtEnd());
    // Six reads on a file of three lines; the old contents show that the failing reads empty their
    // value as well.
    std::vector<std::string> values(6, "old");
    std::vector<bool> read;
    for (std::string& value : values)
        read.push_back(reader.ReadLine(value));
    reader.Close();
    EXPECT_EQ(values, (Lines{"/usr/bin/vi", "/usr/bin/fpc", "/doc/rtl.pdf", "", "", ""}));
    EXPECT_EQ(read, (std::vector<bool>{true, true, true, false, false, false}));
}

TEST(PlatformTextReader, OpenFailsSilentlyForMissingFilesAndFolders)
{
    TempFolder folder;
    folder.MakeFolder("sub");
    // On POSIX a folder can be opened for reading much like a file, so the reader has to turn it
    // down itself.
    for (const std::string& path : {folder.File("missing.txt"), folder.File("sub"), folder.File("nodir/x.txt")}) {
        TextReader reader;
        EXPECT_FALSE(reader.Open(path)) << path;
        EXPECT_FALSE(reader.IsOpen());
        std::string line = "old";
        EXPECT_FALSE(reader.ReadLine(line));
        EXPECT_EQ(line, "");
        // Closing a reader that never opened must do nothing and raise nothing.
        reader.Close();
    }
}

TEST(PlatformTextWriter, WritesCrLfAfterEveryLineAndNoByteOrderMark)
{
    TempFolder folder;
    TextWriter writer;
    ASSERT_TRUE(writer.Create(folder.File("out.par")));
    for (const char* line : {"/usr/bin/vi", "", " blank at both ends ", "\xB3\xF3\x64\xBF"})
        writer.WriteLine(line);
    writer.Close();
    // An empty line is a bare CR LF, blanks at both ends stay, and bytes above 7F pass through
    // without conversion.
    EXPECT_EQ(folder.Read("out.par"), "/usr/bin/vi\r\n\r\n blank at both ends \r\n\xB3\xF3\x64\xBF\r\n");
}

TEST(PlatformTextWriter, SixEmptyLinesAreTwelveBytesAndNothingIsZero)
{
    TempFolder folder;
    {
        TextWriter writer;
        ASSERT_TRUE(writer.Create(folder.File("six.par")));
        for (int i = 0; i < 6; ++i)
            writer.WriteLine("");
        writer.Close();
    }
    EXPECT_EQ(folder.Read("six.par"), "\r\n\r\n\r\n\r\n\r\n\r\n");
    // A file created and closed without a line must exist with no bytes at all.
    TextWriter writer;
    ASSERT_TRUE(writer.Create(folder.File("none.txt")));
    writer.Close();
    EXPECT_TRUE(folder.Exists("none.txt"));
    EXPECT_EQ(folder.Read("none.txt"), "");
}

TEST(PlatformTextWriter, LargeOutputArrivesWhole)
{
    TempFolder folder;
    const std::string line(99, 'p');
    TextWriter writer;
    ASSERT_TRUE(writer.Create(folder.File("big.txt")));
    for (int i = 0; i < 5000; ++i)
        writer.WriteLine(line);
    writer.Close();
    const std::string bytes = folder.Read("big.txt");
    // Each line is 99 letters and CR LF, 101 bytes. The check must stop the test, because on a
    // shorter file size() - 101 would wrap round and substr would throw.
    ASSERT_EQ(bytes.size(), 5000u * 101u);
    EXPECT_EQ(bytes.substr(bytes.size() - 101), line + "\r\n");
}

TEST(PlatformTextWriter, CreateReplacesAndCreateNewNeverOverwrites)
{
    TempFolder folder;
    folder.Write("old.txt", "a much longer old content\r\n");
    {
        TextWriter writer;
        ASSERT_TRUE(writer.Create(folder.File("old.txt")));
        writer.WriteLine("new");
        writer.Close();
    }
    // The old content was longer than the new line, so anything left of it would show here.
    EXPECT_EQ(folder.Read("old.txt"), "new\r\n");

    TextWriter exclusive;
    EXPECT_FALSE(exclusive.CreateNew(folder.File("old.txt")));
    EXPECT_EQ(folder.Read("old.txt"), "new\r\n");
    // The same writer is used again, so a refused CreateNew must leave it ready for another try.
    ASSERT_TRUE(exclusive.CreateNew(folder.File("fresh.pas")));
    exclusive.WriteLine("program Start;");
    exclusive.Close();
    EXPECT_EQ(folder.Read("fresh.pas"), "program Start;\r\n");
}

TEST(PlatformTextWriter, CreateFailsSilently)
{
    TempFolder folder;
    folder.MakeFolder("sub");
    for (const std::string& path : {folder.File("missing/x.txt"), folder.File("sub"), std::string()}) {
        TextWriter create;
        EXPECT_FALSE(create.Create(path)) << path;
        TextWriter createNew;
        EXPECT_FALSE(createNew.CreateNew(path)) << path;
    }
    // A missing parent folder is a failure and must not be created along the way.
    EXPECT_FALSE(folder.Exists("missing"));
}

TEST(PlatformTextWriter, WritingWithoutAnOpenFileRaises)
{
    TextWriter writer;
    // The error is caught by hand because its code is checked too, which EXPECT_THROW alone would
    // not do.
    try {
        writer.WriteLine("x");
        FAIL() << "no error raised";
    } catch (const platform::InOutError& error) {
        EXPECT_EQ(error.code(), 103);
    }
}
