/*
 * Checks the finished, fully indexed report text: where lines end, which encoding they are read
 * in, which are compiler messages, and how places are found in them. Most tests build a byte
 * string, make a ReportText of it and compare its answers with a table or with a plain splitting
 * of the same bytes. ShownRows is laid over a text to turn line and byte into row and unit, and to
 * search among the shown lines. The value ReportText::None stands both for "no such line" and for
 * a walk that has not begun. Two tests read fixture files, and the last one checks what an open
 * report file reads when the file grows.
 */
#include <fstream>
#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "report/message_line.h"
#include "report/report_file.h"
#include "report/report_text.h"
#include "report/shown_error.h"
#include "report/shown_rows.h"
#include "report/text_decoding.h"
#include "support/plain_lines.h"
#include "support/temp_folder.h"

namespace {

using report::MessageKind;
using report::ReportText;

// DURVAN_FIXTURES has to be defined by the build as a string literal naming the fixture folder.
// The bytes are wanted as they are, since one fixture is in Windows-1250.
std::string Fixture(const std::string& name) { return ReadWholeFile(std::string(DURVAN_FIXTURES) + "/" + name); }

// The result of Encode is unwrapped without a check, so the text given here must be one that UTF-8
// can hold.
std::string Utf8(const std::u16string& text) { return report::Encode(report::Encoding::Utf8, text).value(); }

TEST(ReportText, LinesEndAtCrLfLoneLfAndLoneCrAndTheMarkBelongsToNoLine)
{
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // A line end closes a line and does not open another, so "\n" is one empty line and an empty
    // text has none. CR followed by LF counts once: in "a\r\r\nb" the first CR ends "a", and the
    // CR LF after it ends an empty line. By the same rule "\n\r\n\r" is LF, CR LF and CR, three
    // empty lines.
    for (const Case& c : std::vector<Case>{
             {"", {}},
             {"\n", {""}},
             {"jeden\r\ndwa\r\n", {"jeden", "dwa"}},
             {"jeden\ndwa\ntrzy", {"jeden", "dwa", "trzy"}},
             {"jeden\rdwa\r", {"jeden", "dwa"}},
             {"a\r\r\nb\n\nc\r", {"a", "", "b", "", "c"}},
             {"\n\r\n\r", {"", "", ""}},
             {"\xEF\xBB\xBFpierwsza\ndruga", {"pierwsza", "druga"}},
             {"\xEF\xBB\xBF", {}},
         }) {
        const ReportText text(c.bytes);
        std::vector<std::string> lines;
        for (std::size_t i = 0; i < text.LineCount(); ++i)
            lines.emplace_back(text.LineBytes(i));
        EXPECT_EQ(lines, c.lines) << c.bytes;
        // Asking for the line just past the last one is allowed and gives empty bytes.
        EXPECT_EQ(text.LineBytes(text.LineCount()), "") << "past the end: " << c.bytes;
    }
}

TEST(ReportText, EveryLineIsFoundWhateverItsLengthAndEnd)
{
    // Empty lines by the thousand, lines about the index's own spacing, lines far
    // longer, every kind of end, and a last line without one.
    std::string bytes;
    // Dividing by 1000 gives a thousand empty lines of each end in turn. The CR block comes last
    // and is followed by a letter, so none of its CRs pairs up with an LF.
    const std::vector<std::string> ends{"\n", "\r\n", "\r"};
    for (int i = 0; i < 3000; ++i)
        bytes += ends[std::size_t(i / 1000)];
    // These lengths pin down the limit: a line of exactly LongLineBytes is still an ordinary one,
    // a byte more makes it long. Five lines of LongLineBytes + 1 and five of three times the limit
    // make ten long lines in this block.
    for (const std::size_t length : {std::size_t(1), ReportText::LongLineBytes - 1, ReportText::LongLineBytes,
                                     ReportText::LongLineBytes + 1, std::size_t(3) * ReportText::LongLineBytes}) {
        for (int i = 0; i < 5; ++i)
            bytes += std::string(length, char('a' + i)) + ends[std::size_t(i) % ends.size()];
    }
    for (int i = 0; i < 1000; ++i)
        bytes += "wiersz " + std::to_string(i) + ends[std::size_t(i) % ends.size()];
    // Runs of empty lines of every length, broken by CR LF pairs and text at every place in a word of eight.
    for (unsigned i = 0, seed = 1; i < 20000; ++i) {
        // A fixed seed gives the same bytes on every run, so a failure can be repeated. The choice
        // is taken from bit 16 upwards because the low bits of such a generator repeat after a
        // short period. The first round gives 1103527590, which shifted is 16838 and modulo 16 is
        // 6, so it adds an LF.
        seed = seed * 1103515245u + 12345u;
        const unsigned pick = (seed >> 16) % 16;
        bytes += pick < 11 ? "\n" : pick < 13 ? "\r\n" : pick < 14 ? "\r" : pick < 15 ? "x\n" : "ab\r\n";
    }
    bytes += "ostatni";
    // Splitting the finished bytes, and not noting lines while building them, matters here: a lone
    // CR picked just before an LF becomes one CR LF end.
    const std::vector<std::string_view> expected = PlainLines(bytes);
    const ReportText text(bytes);
    ASSERT_EQ(text.LineCount(), expected.size());
    std::size_t longest = 0;
    std::size_t longLines = 0;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        ASSERT_EQ(text.LineBytes(i), expected[i]) << "line " << i;
        longest = std::max(longest, expected[i].size());
        // The comparison is strict, as a line exactly at the limit has no entry among the long
        // lines.
        longLines += expected[i].size() > ReportText::LongLineBytes ? 1 : 0;
    }
    EXPECT_EQ(text.LongestLineBytes(), longest);
    ASSERT_EQ(text.LongLines().size(), longLines);
    // An entry's start counts from the beginning of the whole text and its length leaves out the
    // line end, so cutting it from the bytes gives the line itself.
    for (const ReportText::LongLine& entry : text.LongLines())
        EXPECT_EQ(text.Bytes().substr(entry.start, entry.length), expected[entry.line]);
}

TEST(ReportText, ValidUtf8IsUtf8AndAnythingElseIsWindows1250)
{
    struct Case {
        std::string what, bytes;
        report::Encoding encoding;
        std::u16string line;
    };
    // The failing rows are each wrong in another way: C0 AF spells "/" in two bytes where one is
    // enough, ED A0 80 is the surrogate U+D800, F4 90 80 80 is U+110000, and a final C5 lacks its
    // second byte. Bytes the code page leaves unassigned, such as 0x81, become U+FFFD. In the last
    // row the lone B9 makes the text Windows-1250, so the three bytes of the mark stay and are
    // read as letters.
    for (const Case& c : std::vector<Case>{
             {"UTF-8", Fixture("reports/utf8_polish.txt"), report::Encoding::Utf8, u"Zażółć gęślą jaźń"},
             {"Windows-1250", Fixture("reports/cp1250_polish.txt"), report::Encoding::Windows1250,
              u"Zażółć gęślą jaźń"},
             {"four-byte letter", "\xF0\x9F\x98\x80 ok\n", report::Encoding::Utf8, u"\U0001F600 ok"},
             {"overlong slash", "a\xC0\xAF", report::Encoding::Windows1250, u"aŔŻ"},
             {"surrogate", "\xED\xA0\x80", report::Encoding::Windows1250, u"í\u00A0€"},
             {"above U+10FFFF", "\xF4\x90\x80\x80", report::Encoding::Windows1250, u"ô\uFFFD€€"},
             {"cut at the end", "ab\xC5", report::Encoding::Windows1250, u"abĹ"},
             {"unassigned bytes", "\x81\x83\x88\x90\x98", report::Encoding::Windows1250,
              u"\uFFFD\uFFFD\uFFFD\uFFFD\uFFFD"},
             {"a mark is no letter in Windows-1250", "\xEF\xBB\xBF\xB9", report::Encoding::Windows1250, u"ď»żą"},
         }) {
        // A Windows of another ANSI code page reads these bytes in it (the next test).
        if (c.encoding == report::Encoding::Windows1250 && report::ForeignEncoding() != c.encoding)
            continue;
        const ReportText text(c.bytes);
        EXPECT_EQ(text.TextEncoding(), c.encoding) << c.what;
        ASSERT_GE(text.LineCount(), 1u) << c.what;
        EXPECT_EQ(Utf8(text.Line(0)), Utf8(c.line)) << c.what;
    }
}

// The compiler writes names in its ANSI code page and copies the source's
// UTF-8 as it is: each line is read in its own. "\xF3" is "ó" in Windows-1250
// and Windows-1252 alike.
TEST(ReportText, EachLineOfAMixedLogIsUtf8WhenValidElseTheForeignEncoding)
{
    const ReportText text("Compiling Zadanie \xF3.pas\r\n"
                          "Zadanie \xF3.pas(3,9) Error: Identifier not found \"\xC5\xBC" "aba\"\r\n"
                          "Linking Zadanie \xC3\xB3.exe\r\n"
                          "ZA\xAF\xD3\xA3\xC6.pas(1,1) B\xC5\x82\xC4\x85" "d: x\r\n");
    ASSERT_EQ(text.LineCount(), 4u);
    EXPECT_EQ(text.TextEncoding(), report::ForeignEncoding());
    EXPECT_EQ(Utf8(text.Line(0)), "Compiling Zadanie ó.pas");
    // A line with both keeps the UTF-8 letters and reads the other bytes in the code page.
    EXPECT_EQ(Utf8(text.Line(1)), "Zadanie ó.pas(3,9) Error: Identifier not found \"żaba\"");
    EXPECT_EQ(Utf8(text.Line(2)), "Linking Zadanie ó.exe");
    // "\xD3\xA3" would be UTF-8's "ӣ": in Windows-1250 it is "ÓŁ".
    if (report::ForeignEncoding() == report::Encoding::Windows1250)
        EXPECT_EQ(Utf8(text.Line(3)), "ZAŻÓŁĆ.pas(1,1) Błąd: x");
    // Rows and columns count the letters of each line's own encoding.
    EXPECT_EQ(text.UnitsOf(text.LineBytes(0)), 23u);
    // The letter after "Linking Zadanie " is unit 16 but fills bytes 16 and 17, so the line has 21
    // units in 22 bytes and 17 units end at byte 18.
    EXPECT_EQ(text.UnitsOf(text.LineBytes(2)), 21u);
    EXPECT_EQ(text.BytesOfUnits(text.LineBytes(2), 17), 18u);
    const report::ShownRows rows(text, report::ShownRows::Lines::All);
    // SpotOf takes a line and a byte and gives a row and a unit; PlaceOf goes the other way. With
    // all lines shown and none cut, row and line numbers agree.
    EXPECT_EQ(rows.SpotOf({2, 18}).unit, 17u);
    EXPECT_EQ(rows.PlaceOf({2, 17}).byte, 18u);
    EXPECT_EQ(rows.SpotOf({0, 19}).unit, 19u);
    EXPECT_EQ(text.UnitsOf(text.LineBytes(1)), 53u);
    // The first letter of the quoted word is unit 48 and fills bytes 48 and 49, so byte 50 is unit
    // 49. The F3 earlier in the line is one byte and shifts nothing.
    EXPECT_EQ(rows.SpotOf({1, 50}).unit, 49u);
    EXPECT_EQ(rows.PlaceOf({1, 49}).byte, 50u);
}

TEST(ReportText, Windows1250TableAgreesWithThePolishLettersBothWays)
{
    // Each letter of the Polish alphabet, lower and upper case, in the code page and in Unicode.
    const std::string cp1250 = "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF\xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF";
    EXPECT_EQ(Utf8(report::DecodeWindows1250(cp1250)), "ąćęłńóśźżĄĆĘŁŃÓŚŹŻ");
    std::string ascii;
    // The run starts at zero, so the string holds a NUL byte and has to be passed with its length,
    // as std::string does.
    for (int c = 0; c < 0x80; ++c)
        ascii += char(c);
    EXPECT_EQ(Utf8(report::DecodeWindows1250(ascii)), ascii);
    EXPECT_EQ(report::DecodeWindows1250("\x80\x84\x96\xFF"), u"€„–˙");
}

TEST(MessageLine, KindsOfTheCompilersLineForms)
{
    struct Case {
        std::string line;
        MessageKind kind;
    };
    // A message has an optional number of eight digits and a colon, an optional name with its
    // place, then the kind word and a colon. The place is a row, or a row and a column, and
    // exactly one blank follows it. The word must match in case and in full, so "Errors:" and
    // "error:" do not count. Brackets in a name do no harm: in "moje zadanie (1).pas(7,1)" the
    // "(1)" is followed by ".pas", and the place is the later pair.
    for (const Case& c : std::vector<Case>{
             {"Start.pas(2,6) Fatal: Syntax error, \"identifier\" expected but \":\" found", MessageKind::Fatal},
             {"10000001:Start.pas(2,6) Fatal: Syntax error", MessageKind::Fatal},
             {"10000002:Start.pas(3,3) Error: Identifier not found \"x\"", MessageKind::Error},
             {"10000008:Start.pas(4,12) Warning: Variable \"a\" does not seem to be initialized", MessageKind::Warning},
             {"10000010:Start.pas(2,8) Note: Local variable \"b\" not used", MessageKind::Note},
             {"Start.pas(5) Hint: Start of reading config file", MessageKind::Hint},
             {"moje zadanie (1).pas(7,1) Error: Illegal expression", MessageKind::Error},
             {"10000001:Fatal: Compilation aborted", MessageKind::Fatal},
             {"Error: /usr/bin/ld: cannot find -lc", MessageKind::Error},
             {"Start.pas(4,1) Fatal:", MessageKind::Fatal},
             {"00001000:Compiling Start.pas", MessageKind::None},
             {"00020000:interpreting file option \"# Display Info, Warnings and Notes\"", MessageKind::None},
             {"00008000:Searching file Start.pas... found", MessageKind::None},
             {"(2,6) Error: no name before the place", MessageKind::None},
             {"Start.pas(2,) Error: a comma without a column", MessageKind::None},
             {"Start.pas() Error: no row", MessageKind::None},
             {"Start.pas(2,6)  Error: two blanks", MessageKind::None},
             {"Start.pas(2,6) Errors: another word", MessageKind::None},
             {"Start.pas(2,6) error: lower case", MessageKind::None},
             {"1000000:Fatal: seven digits", MessageKind::None},
             {"Start.pas(1)Fatal: no blank", MessageKind::None},
             {"", MessageKind::None},
         }) {
        EXPECT_EQ(report::KindOfLine(c.line), c.kind) << c.line;
    }
}

TEST(ReportText, MessageLinesAreCountedFoundAndSteppedThrough)
{
    // Messages spread over many index groups, some groups without any, and a
    // real log's lines among them.
    std::string bytes;
    std::vector<std::size_t> messages;
    std::vector<MessageKind> kinds;
    const std::vector<std::pair<std::string, MessageKind>> forms{
        {"10000002:Start.pas(3,3) Error: Identifier not found \"x\"", MessageKind::Error},
        {"10000008:Start.pas(4,12) Warning: Variable \"a\" does not seem to be initialized", MessageKind::Warning},
        {"10000010:Start.pas(2,8) Note: Local variable \"b\" not used", MessageKind::Note},
        {"10000001:Fatal: Compilation aborted", MessageKind::Fatal}};
    for (std::size_t line = 0; line < 2000; ++line) {
        if (line % 7 == 3 || (line >= 600 && line < 900) || line == 1999) {
            const auto& form = forms[line % forms.size()];
            bytes += form.first + "\n";
            messages.push_back(line);
            kinds.push_back(form.second);
        } else if (line >= 1000 && line < 1400) {
            bytes += "\n";
        } else {
            bytes += "00008000:Searching file Start.pas... found\n";
        }
    }
    const ReportText text(bytes);
    ASSERT_EQ(text.MessageCount(), messages.size());
    std::size_t next = 0;
    for (std::size_t line = 0; line < text.LineCount(); ++line) {
        const bool isMessage = next < messages.size() && messages[next] == line;
        ASSERT_EQ(text.IsMessage(line), isMessage) << line;
        ASSERT_EQ(text.MessagesBefore(line), next) << line;
        ASSERT_EQ(text.Kind(line), isMessage ? kinds[next] : MessageKind::None) << line;
        // Next and previous leave out the line itself, so on a message line the next one is a
        // place further in the list.
        const std::size_t after = next + (isMessage ? 1 : 0);
        ASSERT_EQ(text.NextMessage(line), after < messages.size() ? messages[after] : ReportText::None) << line;
        ASSERT_EQ(text.PreviousMessage(line), next > 0 ? messages[next - 1] : ReportText::None) << line;
        next = after;
    }
    for (std::size_t i = 0; i < messages.size(); ++i)
        ASSERT_EQ(text.MessageLine(i), messages[i]) << i;
    EXPECT_EQ(text.MessageLine(messages.size()), ReportText::None);
    // Starting from None means starting before the first line, which lets a walk begin without a
    // special case.
    EXPECT_EQ(text.NextMessage(ReportText::None), messages.front());
    // The line count itself is a valid argument here and gives the total.
    EXPECT_EQ(text.MessagesBefore(text.LineCount()), messages.size());
}

TEST(ShownRows, FindGoesRoundTheEndOnceAndPassesOverLinesNotShown)
{
    // Lines 0, 2 and 3 hold "Error"; 1 and 3 are message lines.
    const ReportText text("Error in the plan\n"
                          "a.pas(1,1) Error: one\n"
                          "no error here, says Error\n"
                          "a.pas(2,1) Error: two\n");
    const auto offset = [&](std::size_t line, std::size_t byte) { return text.LineStart(line) + byte; };
    struct Case {
        report::ShownRows::Lines lines;
        std::size_t start;
        bool forward;
        std::optional<std::pair<std::size_t, std::size_t>> found;
    };
    using Lines = report::ShownRows::Lines;
    for (const Case& c : std::vector<Case>{
             {Lines::All, 0, true, {{0, 0}}},
             {Lines::All, 1, true, {{1, 11}}},
             {Lines::All, offset(2, 3), true, {{2, 3}}},
             {Lines::All, offset(3, 12), true, {{0, 0}}},
             {Lines::All, offset(1, 0), false, {{0, 0}}},
             {Lines::All, 0, false, {{3, 11}}},
             {Lines::MessagesOnly, 0, true, {{1, 11}}},
             {Lines::MessagesOnly, offset(1, 12), true, {{3, 11}}},
             {Lines::MessagesOnly, offset(3, 12), true, {{1, 11}}},
             {Lines::MessagesOnly, offset(3, 0), false, {{1, 11}}},
         }) {
        const report::ShownRows rows(text, c.lines);
        const auto found = rows.FindShown("error", c.start, c.forward);
        const auto got = found ? std::optional(std::pair(found->line, found->byte)) : std::nullopt;
        EXPECT_EQ(got, c.found) << "start " << c.start << (c.forward ? " forward" : " backward")
                                << (c.lines == Lines::All ? "" : ", messages only");
    }
    const report::ShownRows messages(text, Lines::MessagesOnly);
    EXPECT_FALSE(messages.FindShown("plan", 0, true)) << "a match in a line not shown only";
    // An empty search text matches nothing, rather than every place.
    EXPECT_FALSE(messages.FindShown("", 0, true));
}

TEST(ReportText, RealCompileLogHasItsMessagesFound)
{
    const ReportText text(Fixture("logs/fpc_two_errors.txt"));
    std::vector<std::string> found;
    // None both starts the walk and ends it, so the condition is tested after the first call to
    // NextMessage and not before it.
    for (std::size_t line = text.NextMessage(ReportText::None); line != ReportText::None;
         line = text.NextMessage(line))
        found.emplace_back(text.LineBytes(line));
    ASSERT_FALSE(found.empty());
    for (const std::string& line : found)
        EXPECT_NE(report::KindOfLine(line), MessageKind::None) << line;
    EXPECT_EQ(found.back(), "10000001:Fatal: Compilation aborted");
}

TEST(ReportText, TheLineTheBoxShowedIsFoundByItsNumberOrElseByItsText)
{
    const std::string error = "10000002:Start.pas(3,3) Error: Identifier not found \"x\"";
    const ReportText log("FPC bug report file\n00001000:Compiling Start.pas\n" + error + "\n10000001:Fatal: Compilation aborted\n");
    struct Case {
        std::string what;
        report::ShownLogLine shown;
        std::size_t line;
    };
    // The shown number counts from 1, so 3 means line index 2. It is trusted just when that line
    // has the shown text; with 1 or 99 the text is looked for in the whole log. The number 0 means
    // that the box showed no log line, and gives None even though the text is in the log.
    for (const Case& c : std::vector<Case>{
             {"at its number", {3, error}, 2},
             {"moved: by its text", {1, error}, 2},
             {"not in this log", {3, "Start.pas(9,9) Error: y"}, ReportText::None},
             {"a box without a log line", {0, error}, ReportText::None},
             {"a number past the end", {99, "10000001:Fatal: Compilation aborted"}, 3},
         }) {
        EXPECT_EQ(report::LineTheBoxShowed(log, c.shown), c.line) << c.what;
    }
}

TEST(ReportFile, ReadsAsFarAsTheFileWasWhenOpened)
{
    TempFolder folder;
    folder.Write("rosnie.txt", "pierwszy\ndrugi\n");
    // Opened before the writer appends, because the length at this moment is what ReadAll must
    // keep to.
    report::ReportFile file(folder.File("rosnie.txt"));
    bool appended = false;
    {
        // A writer left behind by the compiler goes on writing; on Windows the
        // open report denies it.
        std::ofstream writer(folder.File("rosnie.txt"), std::ios::app | std::ios::binary);
        writer << std::string(1 << 20, 'x') << "\n";
        // Closing writes out what is still buffered, so a failure shows in the stream's state
        // before it is read on the next line.
        writer.close();
        appended = !writer.fail();
    }
    EXPECT_EQ(file.ReadAll(), "pierwszy\ndrugi\n");
    // Opening the file anew takes its present length: 9 and 6 bytes for the two lines, and if the
    // append went through, 1 MiB and its LF as well.
    EXPECT_EQ(report::ReadReportFile(folder.File("rosnie.txt")).size(), 15u + (appended ? (1u << 20) + 1u : 0u));
}

} // namespace
