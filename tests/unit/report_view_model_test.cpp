/*
 * Checks the model behind the report view without a window: caret, selection, copying, messages,
 * finding, loading in slices, and the arithmetic of tabs, tints and scrolling. A text is set
 * first, then the model is driven by calls and asked for its state. Spots are a row and a unit on
 * the screen, while the caret and anchor are also known as a line and a byte, which lets them
 * outlast a change of the shown rows. Moves leave behind a Sight that tells the view how to
 * scroll, and taking it clears it. TopRowFor and LeftFor turn such a Sight into a scroll position.
 */
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report/line_look.h"
#include "report/report_load.h"
#include "report/report_view_model.h"
#include "report/tab_columns.h"
#include "report/text_decoding.h"
#include "support/temp_folder.h"

namespace {

using report::ReportText;
using report::ReportViewModel;
using Move = ReportViewModel::Move;
using Sight = ReportViewModel::Sight;
using Spot = ReportViewModel::Spot;

// Encodes by hand, so that the expected bytes do not depend on the decoding code of the report
// itself.
std::string Utf8(const std::u16string& text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        // A high surrogate and the unit after it make one letter: D834 DD1E gives 0x10000 + 0xD000
        // + 0x11E = U+1D11E, in UTF-8 F0 9D 84 9E. The second unit is taken as the low half
        // without a check, so the text must be well formed.
        if (c >= 0xD800 && c < 0xDC00 && i + 1 < text.size())
            c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (c < 0x80) {
            bytes += char(c);
        } else if (c < 0x800) {
            // For example U+017C gives C5, from 0xC0 and the upper bits 5, and then BC, from 0x80
            // and the lower six bits 3C.
            bytes += char(0xC0 | (c >> 6));
            bytes += char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            bytes += char(0xE0 | (c >> 12));
            bytes += char(0x80 | ((c >> 6) & 0x3F));
            bytes += char(0x80 | (c & 0x3F));
        } else {
            bytes += char(0xF0 | (c >> 18));
            bytes += char(0x80 | ((c >> 12) & 0x3F));
            bytes += char(0x80 | ((c >> 6) & 0x3F));
            bytes += char(0x80 | (c & 0x3F));
        }
    }
    return bytes;
}

// Ends each string with LF, the last one too, so the number of strings is the number of lines and
// an empty string is an empty line.
std::string Text(const std::vector<std::string>& lines)
{
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

// Spots are compared as these strings, which makes a failed comparison show the row and the unit.
std::string Show(Spot spot) { return "{" + std::to_string(spot.row) + "," + std::to_string(spot.unit) + "}"; }

// In this line "Error:" begins at byte 15, a number the find test relies on through
// ErrorLine.find.
const std::string ErrorLine = "Start.pas(3,3) Error: Identifier not found \"x\"";
const std::string WarningLine = "Start.pas(4,12) Warning: Variable \"a\" does not seem to be initialized";
const std::string FatalLine = "Start.pas(2,6) Fatal: Syntax error";

TEST(ReportCaret, KeysMoveTheCaretOverTheShownRows)
{
    // A tab, a letter of two UTF-16 units, Polish letters of two bytes, an empty row.
    ReportViewModel model;
    model.SetText(ReportText(Text({"pierwszy", "\tdrugi", "a\xF0\x9D\x84\x9E" "b", "za\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87",
                                   "", "koniec"})));
    struct Case {
        Spot anchor, caret;
        Move move;
        bool extend;
        Spot expectedAnchor, expectedCaret;
    };
    const std::size_t page = 4;
    // Page moves go four rows and stop at the first or last row. Vertical moves keep the screen
    // column: row 0, unit 8 is column 8, which in row 1 is unit 1, just after the tab. From row 1,
    // unit 3, column 10 lies past the end of row 2, so the caret stops at its unit 4. A move
    // without shift starts from the caret and not from an edge of the selection: with everything
    // selected, Left ends at row 5, unit 5.
    for (const Case& c : std::vector<Case>{
             {{0, 0}, {0, 0}, Move::Right, false, {0, 1}, {0, 1}},
             {{0, 8}, {0, 8}, Move::Right, false, {1, 0}, {1, 0}},
             {{5, 6}, {5, 6}, Move::Right, false, {5, 6}, {5, 6}},
             {{1, 0}, {1, 0}, Move::Left, false, {0, 8}, {0, 8}},
             {{0, 0}, {0, 0}, Move::Left, false, {0, 0}, {0, 0}},
             // The letter of two units is passed whole, either way.
             {{2, 1}, {2, 1}, Move::Right, false, {2, 3}, {2, 3}},
             {{2, 3}, {2, 3}, Move::Left, false, {2, 1}, {2, 1}},
             // Up and down keep the column on the screen, where a tab is eight wide.
             {{0, 8}, {0, 8}, Move::Down, false, {1, 1}, {1, 1}},
             {{1, 1}, {1, 1}, Move::Up, false, {0, 8}, {0, 8}},
             {{1, 3}, {1, 3}, Move::Down, false, {2, 4}, {2, 4}},
             {{3, 6}, {3, 6}, Move::Down, false, {4, 0}, {4, 0}},
             {{5, 2}, {5, 2}, Move::Down, false, {5, 2}, {5, 2}},
             {{0, 3}, {0, 3}, Move::Up, false, {0, 3}, {0, 3}},
             {{0, 0}, {0, 0}, Move::PageDown, false, {4, 0}, {4, 0}},
             {{3, 2}, {3, 2}, Move::PageDown, false, {5, 2}, {5, 2}},
             {{5, 2}, {5, 2}, Move::PageUp, false, {1, 1}, {1, 1}},
             {{2, 1}, {2, 1}, Move::PageUp, false, {0, 1}, {0, 1}},
             {{3, 4}, {3, 4}, Move::RowStart, false, {3, 0}, {3, 0}},
             {{3, 1}, {3, 1}, Move::RowEnd, false, {3, 6}, {3, 6}},
             {{3, 4}, {3, 4}, Move::TextStart, false, {0, 0}, {0, 0}},
             {{3, 4}, {3, 4}, Move::TextEnd, false, {5, 6}, {5, 6}},
             // Shift takes the selection along; without it the selection goes.
             {{0, 2}, {0, 2}, Move::Right, true, {0, 2}, {0, 3}},
             {{0, 2}, {0, 5}, Move::Down, true, {0, 2}, {1, 1}},
             {{3, 6}, {3, 6}, Move::RowStart, true, {3, 6}, {3, 0}},
             {{0, 0}, {5, 6}, Move::Left, false, {5, 5}, {5, 5}},
         }) {
        model.SetSelection(c.anchor, c.caret);
        // True comes back even when the caret has nowhere to go, as with Right at the end of the
        // text; false is left for a model without rows.
        ASSERT_TRUE(model.MoveCaret(c.move, c.extend, page));
        const std::string name = Show(c.caret) + " move " + std::to_string(int(c.move)) + (c.extend ? " shift" : "");
        EXPECT_EQ(Show(model.CaretSpot()), Show(c.expectedCaret)) << name;
        EXPECT_EQ(Show(model.AnchorSpot()), Show(c.expectedAnchor)) << name;
        // Taking the sight resets it to None, so it has to be kept in a variable to be compared.
        const Sight sight = model.TakeSight();
        const Sight expected =
            c.move == Move::PageUp ? Sight::PageUp : c.move == Move::PageDown ? Sight::PageDown : Sight::Follow;
        EXPECT_EQ(sight, expected) << name;
        EXPECT_EQ(model.TakeSight(), Sight::None) << "told once: " << name;
    }

    ReportViewModel empty;
    EXPECT_FALSE(empty.MoveCaret(Move::Down, false, page));
}

TEST(ReportCaret, ACutLineIsRowsTheKeysWalkAndItsPlacesCountBytesOfTheLine)
{
    // The letters are single bytes, so units and bytes agree. The line is cut into rows of
    // LongLineBytes, LongLineBytes and 10, which with the lines around it makes five rows.
    const std::string longLine(2 * ReportText::LongLineBytes + 10, 'x');
    ReportViewModel model;
    model.SetText(ReportText(Text({"przed", longLine, "po"})));
    ASSERT_EQ(model.Rows().RowCount(), 5u);
    model.SetSelection({1, 0}, {1, 0});
    model.MoveCaret(Move::RowEnd, false, 10);
    EXPECT_EQ(Show(model.CaretSpot()), Show({1, ReportText::LongLineBytes}));
    // The end of row 1 and the start of row 2 are the same byte of the line but two spots on the
    // screen, and Right steps from one to the other.
    model.MoveCaret(Move::Right, false, 10);
    EXPECT_EQ(Show(model.CaretSpot()), Show({2, 0}));
    EXPECT_EQ(model.Caret().line, 1u);
    EXPECT_EQ(model.Caret().byte, ReportText::LongLineBytes);
    model.MoveCaret(Move::Down, false, 10);
    model.MoveCaret(Move::RowEnd, true, 10);
    // Down leads to row 3, the last part of the line, whose end is byte 2 * LongLineBytes + 10;
    // the byte counts from the start of the line, not of the row.
    EXPECT_EQ(model.Caret().byte, longLine.size());
    EXPECT_EQ(model.CaretLine(), 1u);
}

TEST(ReportSelection, TheCopiedTextKeepsTabsAndJoinsTheRowsOfACutLine)
{
    // Three bytes are added at a time, so the line may pass twice the limit by a byte or two, and
    // it mixes letters of one byte and of two.
    std::string longLine;
    while (longLine.size() < 2 * ReportText::LongLineBytes)
        longLine += "a\xC5\xBC";
    const std::vector<std::string> lines{"pierwszy\twiersz", "\tdrugi", longLine, "koniec"};
    ReportViewModel model;
    model.SetText(ReportText(Text(lines)));
    // Asked of the model, since the number of rows depends on how the long line is cut.
    const std::size_t lastRow = model.Rows().RowCount() - 1;
    struct Case {
        Spot anchor, caret;
        std::u16string lineEnd;
        std::string selected;
    };
    // Row 0 has 15 units, so a selection from unit 15 to the start of row 1 holds nothing but the
    // line end, written in the form asked for. Anchor and caret may come in either order and give
    // the same text. In the last case the rows of the cut line are joined with nothing between
    // them.
    for (const Case& c : std::vector<Case>{
             {{0, 0}, {0, 0}, u"\n", ""},
             {{0, 3}, {0, 3}, u"\r\n", ""},
             {{0, 0}, {0, 15}, u"\n", "pierwszy\twiersz"},
             {{1, 3}, {0, 9}, u"\n", "wiersz\n\tdr"},
             {{0, 9}, {1, 3}, u"\r\n", "wiersz\r\n\tdr"},
             {{0, 15}, {1, 0}, u"\r\n", "\r\n"},
             {{1, 1}, {lastRow, 3}, u"\n", "drugi\n" + longLine + "\nkon"},
         }) {
        model.SetSelection(c.anchor, c.caret);
        EXPECT_EQ(Utf8(model.SelectedText(c.lineEnd)), c.selected) << Show(c.anchor) << Show(c.caret);
        EXPECT_EQ(model.CanCopy(), !c.selected.empty()) << Show(c.anchor) << Show(c.caret);
    }
    model.SelectAll();
    // No line end follows the last line, although the text itself has one there.
    EXPECT_EQ(Utf8(model.SelectedText(u"\n")), "pierwszy\twiersz\n\tdrugi\n" + longLine + "\nkoniec");
    EXPECT_EQ(model.ShownText(u"\r\n"), model.SelectedText(u"\r\n"));
    EXPECT_EQ(Show(model.AnchorSpot()), Show({0, 0}));

    // What each row shows selected: a selected line end as one blank, none where the line goes on.
    model.SetSelection({0, 9}, {3, 2});
    EXPECT_EQ(model.SelectedInRow(0)->from, 9u);
    EXPECT_EQ(model.SelectedInRow(0)->to, 15u);
    EXPECT_TRUE(model.SelectedInRow(0)->lineEnd);
    EXPECT_FALSE(model.SelectedInRow(2)->lineEnd) << "the line goes on in the next row";
    EXPECT_EQ(model.SelectedInRow(3)->to, 2u);
    EXPECT_FALSE(model.SelectedInRow(3)->lineEnd);
    model.SetSelection({1, 1}, {1, 1});
    // An empty selection gives no value at all, not a range of no width, so the row must be tested
    // before it is read.
    EXPECT_FALSE(model.SelectedInRow(1).has_value());
}

TEST(ReportMessagesModel, NextAndPreviousMessageSelectTheWholeLineInTheMiddle)
{
    ReportViewModel model;
    model.SetText(ReportText(Text({"zwykły", WarningLine, "zwykły", ErrorLine, "zwykły", FatalLine, "zwykły"})));
    EXPECT_TRUE(model.CanGoToMessage());
    struct Step {
        bool next;
        bool moved;
        std::size_t line;
    };
    // From the top of a report just opened, F8 takes the first message line.
    for (const Step& step : std::vector<Step>{{true, true, 1},
                                              {true, true, 3},
                                              {true, true, 5},
                                              {true, false, 5},
                                              {false, true, 3},
                                              {false, true, 1},
                                              {false, false, 1}}) {
        // A call that finds no further message returns false and leaves the selection, which is
        // why the whole line is checked after failed steps too.
        EXPECT_EQ(step.next ? model.GoToNextMessage() : model.GoToPreviousMessage(), step.moved) << step.line;
        EXPECT_EQ(model.CaretLine(), step.line);
        EXPECT_EQ(model.Anchor().byte, 0u);
        EXPECT_EQ(model.Caret().byte, model.Text().LineBytes(step.line).size());
        if (step.moved) {
            EXPECT_EQ(model.TakeSight(), Sight::Centre);
        }
    }
    // From a line the caret was put on.
    model.PressAt({4, 2}, false);
    EXPECT_TRUE(model.GoToNextMessage());
    EXPECT_EQ(model.CaretLine(), 5u);
    model.PressAt({4, 2}, false);
    EXPECT_TRUE(model.GoToPreviousMessage());
    EXPECT_EQ(model.CaretLine(), 3u);

    ReportViewModel plain;
    plain.SetText(ReportText(Text({"bez komunikatów"})));
    EXPECT_FALSE(plain.CanGoToMessage());
    EXPECT_FALSE(plain.GoToNextMessage());
    EXPECT_FALSE(plain.GoToPreviousMessage());
}

TEST(ReportMessagesModel, OnlyTheMessageLinesShowWithTheirNumbersAndTheCaretStaysOnItsPlace)
{
    ReportViewModel model;
    model.SetText(ReportText(Text({"zwykły", WarningLine, "zwykły", ErrorLine, "zwykły"})));
    // No room for numbers is needed while every line is shown, as rows then follow the lines.
    EXPECT_EQ(model.NumberCharacters(), 0u);
    EXPECT_TRUE(model.HasMarks());

    // A selection of a message line stays.
    model.SelectLine(3);
    model.SetMessagesOnly(true);
    EXPECT_TRUE(model.MessagesOnly());
    EXPECT_EQ(model.Rows().RowCount(), 2u);
    EXPECT_EQ(model.NumberCharacters(), 2u) << "one digit, one to spare";
    EXPECT_EQ(Utf8(model.SelectedText(u"\n")), ErrorLine);
    EXPECT_EQ(Show(model.CaretSpot()), Show({1, ErrorLine.size()}));
    EXPECT_EQ(Utf8(model.ShownText(u"\n")), WarningLine + "\n" + ErrorLine);
    model.SetMessagesOnly(false);
    EXPECT_EQ(model.CaretLine(), 3u);
    EXPECT_EQ(Utf8(model.SelectedText(u"\n")), ErrorLine);

    // One whose end is on a hidden line goes; the caret goes to the next shown line.
    model.SetSelection({1, 3}, {2, 2});
    model.SetMessagesOnly(true);
    EXPECT_FALSE(model.HasSelection());
    EXPECT_EQ(Show(model.CaretSpot()), Show({1, 0}));

    // Selecting a hidden line shows every line again.
    model.SelectLine(0);
    EXPECT_FALSE(model.MessagesOnly());
    EXPECT_EQ(Utf8(model.SelectedText(u"\n")), "zwykły");
}

TEST(ReportFindModel, FindsForwardBackwardRoundTheEndAmongTheShownLines)
{
    ReportViewModel model;
    model.SetText(
        ReportText(Text({"Zażółć gęślą jaźń", "Start.pas jeden", "start.PAS(3,3) Error: x", "Koniec"})));
    struct Step {
        std::u16string text;
        bool forward;
        bool found;
        std::size_t line;
        std::size_t byte;
    };
    for (const Step& step : std::vector<Step>{{u"START.PAS", true, true, 1, 0},
                                              {u"start.pas", true, true, 2, 0},
                                              {u"start.pas", true, true, 1, 0},
                                              {u"start.pas", false, true, 2, 0},
                                              {u"jaźń", false, true, 0, std::string("Zażółć gęślą ").size()},
                                              {u"nigdzie", true, false, 0, std::string("Zażółć gęślą ").size()},
                                              {u"", true, false, 0, std::string("Zażółć gęślą ").size()}}) {
        EXPECT_EQ(model.Find(step.text, step.forward), step.found) << Utf8(step.text);
        EXPECT_EQ(model.Anchor().line, step.line) << Utf8(step.text);
        EXPECT_EQ(model.Anchor().byte, step.byte) << Utf8(step.text);
        if (step.found) {
            // Both sizes are in UTF-16 units, so the selection covers the match and nothing beyond
            // it.
            EXPECT_EQ(model.SelectedText(u"\n").size(), step.text.size()) << Utf8(step.text);
        }
    }
    model.SetMessagesOnly(true);
    EXPECT_FALSE(model.Find(u"jeden", true)) << "the plain line is not shown";
    EXPECT_TRUE(model.Find(u"error", true));
    EXPECT_EQ(model.CaretLine(), 2u);

    // In a Windows-1250 report the text is looked for in its bytes; a letter it lacks is nowhere.
    if (report::ForeignEncoding() != report::Encoding::Windows1250)
        return;
    ReportViewModel cp1250;
    // The first line is a message and the second is not; both hold the word as the bytes 62 B3 B9
    // 64, so two searches reach them in turn.
    cp1250.SetText(ReportText("Start.pas(1) Error: b\xB3\xB9" "d\nzwyk\xB3y b\xB3\xB9" "d\n"));
    ASSERT_EQ(cp1250.Text().TextEncoding(), report::Encoding::Windows1250);
    EXPECT_TRUE(cp1250.Find(u"błąd", true));
    EXPECT_EQ(cp1250.CaretLine(), 0u);
    EXPECT_TRUE(cp1250.Find(u"błąd", true));
    EXPECT_EQ(cp1250.CaretLine(), 1u);
    // The ligature is a single letter which the code page does not have, so there are no bytes to
    // look for.
    EXPECT_FALSE(cp1250.Find(u"ﬁ", true));
}

class ReportWork : public ::testing::Test {
protected:
    // Large enough that a load takes many slices of a millisecond: at 44 bytes a line the log is
    // about 17.6 MB, well under the bound of 1 GiB given to the load.
    static constexpr std::size_t Lines = 400000;
    void SetUp() override
    {
        std::string log;
        // The one message line is the last but one, so whatever depends on a message has to wait
        // until nearly the whole log is indexed.
        for (std::size_t line = 0; line < Lines; ++line)
            log += line == Lines - 2 ? ErrorLine + "\n" : "00008000:Searching file system.ppu... found\n";
        work.Write("big.txt", log);
    }
    std::unique_ptr<report::ReportLoad> Load() const
    {
        return std::make_unique<report::ReportLoad>(work.File("big.txt"), std::size_t(1) << 30);
    }

    TempFolder work;
};

// A load, a callback waiting for a line and a backward find are all under way at once, and
// repeated calls to Work finish them.
TEST_F(ReportWork, ALoadGoesOnASliceAtATimeAndAFindStartedMeanwhileWaitsForTheLines)
{
    ReportViewModel model;
    ReportViewModel::WorkDone done = model.Load(Load(), std::chrono::milliseconds(0));
    ASSERT_TRUE(model.Loading()) << "no time for the first slice: nothing is read yet";
    std::vector<std::size_t> selectedAt;
    // Returning false asks to be called again when more lines are known. The line to select has
    // index Lines - 2, so at least Lines - 1 lines must be there first. After true it must not be
    // called again, which the size of selectedAt shows.
    model.WhenIndexed([&] {
        if (model.Text().LineCount() < Lines - 1)
            return false;
        model.SelectLine(Lines - 2);
        selectedAt.push_back(model.Text().LineCount());
        return true;
    });
    done = model.StartFind(u"ERROR:", false, std::chrono::milliseconds(0));
    EXPECT_TRUE(model.Finding());
    EXPECT_FALSE(done.found.has_value());
    bool grew = false;
    int marginChanges = 0;
    std::optional<bool> found;
    while (model.Working()) {
        done = model.Work(std::chrono::milliseconds(1));
        // Growth counts just when rows were added in a slice that left the load unfinished; rows
        // that all came in the last slice would not show that the load is gradual.
        grew = grew || (done.grown && done.rowsBefore < model.Rows().RowCount() && model.Loading());
        marginChanges += done.marginChanged ? 1 : 0;
        // Rows found below a screen at the top change nothing on it; the margin's first mark does.
        if (done.grown && done.rowsBefore > 20)
            EXPECT_EQ(done.ChangesScreen(0, 10), done.marginChanged);
        // Kept from the slice that reports it, because the next call to Work overwrites the
        // result.
        if (done.found)
            found = done.found;
    }
    EXPECT_TRUE(grew) << "the rows grow while the load goes on";
    // There is a single message line in the log, so the margin can appear once and has no reason
    // to change again.
    EXPECT_EQ(marginChanges, 1) << "the margin comes with the first message line";
    EXPECT_EQ(model.Text().LineCount(), Lines);
    ASSERT_EQ(selectedAt.size(), 1u);
    EXPECT_TRUE(found.value_or(false));
    // Backward from the error line's start, round the end: the error line itself.
    EXPECT_EQ(model.CaretLine(), Lines - 2);
    // The callback selected the whole line, so the anchor has moved from byte 0 to byte 15, where
    // the match begins.
    EXPECT_EQ(model.Anchor().byte, ErrorLine.find("Error:"));

    // A new text drops a search under way.
    model.StartFind(u"nigdzie", true, std::chrono::milliseconds(0));
    ASSERT_TRUE(model.Finding());
    model.SetText(ReportText("inny\n"));
    EXPECT_FALSE(model.Working());
}

TEST(ReportTabColumns, TabsRunToTheNextMultipleOfEightColumns)
{
    struct Case {
        std::u16string row, shown;
        std::size_t unit, column;
    };
    // The width of a tab depends on where it starts: after "a" it takes seven columns, and after
    // eight letters a full eight, up to column 16. For the units listed, column and unit lead back
    // to each other.
    for (const Case& c : std::vector<Case>{
             {u"a\tb", u"a       b", 2, 8},
             {u"\t\tx", u"                x", 1, 8},
             {u"abcdefgh\ti", u"abcdefgh        i", 9, 16},
             {u"bez", u"bez", 2, 2},
             {u"", u"", 0, 0},
         }) {
        EXPECT_EQ(report::ExpandTabs(c.row), c.shown) << Utf8(c.row);
        EXPECT_EQ(report::ColumnOfUnit(c.row, c.unit), c.column) << Utf8(c.row);
        EXPECT_EQ(report::UnitOfColumn(c.row, c.column), c.unit) << Utf8(c.row);
    }
    // A column within a tab is the unit after it; one past the end is the end.
    EXPECT_EQ(report::UnitOfColumn(u"\tx", 3), 1u);
    EXPECT_EQ(report::UnitOfColumn(u"ab", 9), 2u);
}

TEST(ReportLineLook, EachKindHasItsTintAndItsMarkOnLightAndDarkBases)
{
    using report::MessageKind;
    using report::Mark;
    using report::Rgb;
    struct Case {
        MessageKind kind;
        Mark mark;
        Rgb onWhite, onDark;
    };
    const Rgb white{255, 255, 255};
    const Rgb dark{30, 30, 30};
    // Fatal and Error look alike, and so do Note and Hint. A line that is no message keeps its
    // base colour unchanged. The second argument of MarkOf overrides the kind, even None, for the
    // later rows of a cut line.
    for (const Case& c : std::vector<Case>{
             {MessageKind::Fatal, Mark::Square, {249, 216, 216}, {102, 34, 34}},
             {MessageKind::Error, Mark::Square, {249, 216, 216}, {102, 34, 34}},
             {MessageKind::Warning, Mark::Triangle, {248, 234, 209}, {100, 72, 19}},
             {MessageKind::Note, Mark::Circle, {216, 231, 248}, {34, 64, 100}},
             {MessageKind::Hint, Mark::Circle, {216, 231, 248}, {34, 64, 100}},
             {MessageKind::None, Mark::None, white, dark},
         }) {
        EXPECT_EQ(report::MarkOf(c.kind, false), c.mark) << int(c.kind);
        EXPECT_EQ(report::MarkOf(c.kind, true), Mark::Continuation) << int(c.kind);
        EXPECT_EQ(report::MessageTint(white, c.kind), c.onWhite) << int(c.kind);
        EXPECT_EQ(report::MessageTint(dark, c.kind), c.onDark) << int(c.kind);
    }
}

TEST(ReportSight, TheViewScrollsAsLittleAsShowsTheCaretOrPutsItInTheMiddle)
{
    struct Case {
        Sight sight;
        std::size_t top, caretRow, expected;
    };
    // A view of 10 rows over 100.
    for (const Case& c : std::vector<Case>{
             {Sight::None, 40, 5, 40},
             {Sight::Follow, 40, 45, 40},
             {Sight::Follow, 40, 39, 39},
             {Sight::Follow, 40, 50, 41},
             {Sight::PageDown, 40, 50, 50},
             {Sight::PageDown, 85, 99, 90},
             {Sight::PageUp, 40, 30, 30},
             {Sight::PageUp, 5, 0, 0},
             {Sight::Show, 40, 45, 40},
             {Sight::Show, 40, 70, 65},
             {Sight::Centre, 40, 45, 40},
             {Sight::Centre, 0, 45, 40},
             {Sight::Centre, 0, 3, 0},
             {Sight::Centre, 0, 98, 90},
         }) {
        EXPECT_EQ(report::TopRowFor(c.sight, c.top, 10, 100, c.caretRow), c.expected)
            << int(c.sight) << " from " << c.top << " to row " << c.caretRow;
    }
    struct Sideways {
        Sight sight;
        double left, x, expected;
    };
    // Text 300 wide, characters 10 wide.
    for (const Sideways& c : std::vector<Sideways>{
             {Sight::Follow, 100, 150, 100},
             {Sight::Follow, 100, 50, 50},
             {Sight::Follow, 100, 395, 105},
             {Sight::Show, 100, 150, 100},
             {Sight::Show, 100, 370, 270},
             {Sight::Show, 100, 50, 0},
             {Sight::None, 100, 1000, 100},
         }) {
        EXPECT_EQ(report::LeftFor(c.sight, c.left, 300, c.x, 10), c.expected) << int(c.sight) << " x " << c.x;
    }
}

} // namespace
