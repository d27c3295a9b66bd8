/*
 * Checks that a report can be filled, indexed, searched and loaded in small steps with the same
 * result as in one go. Bytes are copied into the text's free space and announced, the end of the
 * bytes is declared, and after that indexing makes lines known bit by bit. Rows and searches built
 * on a half-indexed text have to be updated and stepped again as lines arrive. The last test
 * drives the same path from a file on disk, with a bound on how much is read.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report/report_load.h"
#include "report/report_text.h"
#include "report/shown_rows.h"
#include "report/shown_search.h"
#include "support/temp_folder.h"

namespace {

using report::ReportText;
using report::ShownRows;
using report::ShownSearch;

// Every kind of line end, a run of empty lines, letters of two and three
// bytes, message lines and a line long enough to be kept apart.
std::string MixedText()
{
    // Literals are split where a letter such as "d" or "c" follows a hex escape, since the escape
    // would otherwise take that letter in as another digit.
    std::string text = "\xEF\xBB\xBFpierwszy wiersz\r\nZa\xC5\xBC\xC3\xB3\xC5\x82\xC4\x87 \xE2\x82\xAC\r";
    for (int i = 0; i < 300; ++i) {
        text += i % 17 == 0 ? "a.pas(" + std::to_string(i) + ",1) Error: b\xC5\x82\xC4\x85" "d\n" : "zwykły wiersz\n";
        if (i % 50 == 0)
            text += std::string(40, '\n');
        if (i == 120)
            text += std::string(3 * ReportText::LongLineBytes + 5, 'x') + "\r\n";
    }
    return text + "ostatni bez ko\xC5\x84" "ca";
}

// Fills the text in pieces, then indexes it in steps, holding everything it
// knows after each step against the text made whole at once.
void ExpectPiecewiseLikeWhole(const std::string& bytes, std::size_t piece, std::size_t step)
{
    const ReportText whole(bytes);
    // The room is reserved for the exact size, so the pieces copied below must add up to it and no
    // more.
    ReportText text(ReportText::Expecting{bytes.size()});
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
        const std::size_t size = std::min(piece, bytes.size() - at);
        std::copy_n(bytes.data() + at, size, text.FreeSpace());
        text.Added(size);
        EXPECT_FALSE(text.IndexMore(step)) << "no lines before all bytes are in";
    }
    // The encoding can be settled only now: one last byte that is not UTF-8 changes it for the
    // whole text, so it is compared before the first indexing step.
    text.EndOfBytes();
    ASSERT_EQ(text.TextEncoding(), whole.TextEncoding());
    std::size_t known = 0;
    for (bool done = false; !done;) {
        done = text.IndexMore(step);
        const std::size_t lines = text.LineCount();
        ASSERT_GE(lines, known);
        ASSERT_LE(lines, whole.LineCount());
        known = lines;
        // A half-indexed text counts the messages among its known lines, which the whole text
        // gives as those before line number "lines". The indexed bytes likewise end where the next
        // line starts.
        EXPECT_EQ(text.MessageCount(), whole.MessagesBefore(lines));
        if (!done)
            ASSERT_EQ(text.IndexedBytes().size(), whole.LineStart(lines)) << lines;
        if (lines > 0)
            ASSERT_EQ(text.LineBytes(lines - 1), whole.LineBytes(lines - 1)) << lines;
    }
    ASSERT_EQ(text.LineCount(), whole.LineCount());
    for (std::size_t line = 0; line < whole.LineCount(); ++line) {
        ASSERT_EQ(text.LineBytes(line), whole.LineBytes(line)) << line;
        ASSERT_EQ(text.IsMessage(line), whole.IsMessage(line)) << line;
    }
    EXPECT_EQ(text.LongLines().size(), whole.LongLines().size());
    EXPECT_EQ(text.IndexedBytes().size(), bytes.size());
}

TEST(ReportTextInPieces, KnowsWhatTheWholeTextKnowsAfterEveryStep)
{
    const std::string mixed = MixedText();
    struct Case {
        std::size_t piece, step;
    };
    for (const Case& c : std::vector<Case>{{1, 1}, {3, 7}, {7, 64}, {4096, 5}, {mixed.size(), 1000000}}) {
        SCOPED_TRACE("pieces of " + std::to_string(c.piece) + ", steps of " + std::to_string(c.step));
        ExpectPiecewiseLikeWhole(mixed, c.piece, c.step);
        // A byte that is no UTF-8 at the very end turns the whole text to the code page.
        ExpectPiecewiseLikeWhole(mixed + "\xB3", c.piece, c.step);
    }
    ExpectPiecewiseLikeWhole("", 1, 1);
    ExpectPiecewiseLikeWhole("\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n\n", 1, 3);
}

TEST(ShownSearch, InATextStillIndexedWaitsForMoreLinesAndGoesOn)
{
    std::string bytes;
    for (int i = 0; i < 2000; ++i)
        bytes += "nothing to see here\n";
    bytes += "the needle\n";
    ReportText text(ReportText::Expecting{bytes.size()});
    std::copy_n(bytes.data(), bytes.size(), text.FreeSpace());
    text.Added(bytes.size());
    text.EndOfBytes();
    // The 2000 plain lines of 20 bytes put the needle at byte 40000, out of reach of this one
    // step.
    text.IndexMore(1000);
    ShownRows rows(text, ShownRows::Lines::All);
    ShownSearch search(rows, "NEEDLE", 0, true);
    // The budget of 1 MiB exceeds the whole text, so the search stops for want of lines and not
    // for want of budget.
    EXPECT_EQ(search.Step(1 << 20), ShownSearch::State::Searching);
    EXPECT_TRUE(search.Waiting());
    EXPECT_FALSE(rows.FindShown("needle", 0, true)) << "nothing among the lines found so far";
    while (!text.IndexMore(1000)) {
        rows.Update();
        EXPECT_NE(search.Step(1 << 20), ShownSearch::State::NotFound);
    }
    // The loop ends on the indexing step that returns true, before its body runs, so the last
    // lines still have to be taken into the rows here.
    rows.Update();
    EXPECT_EQ(rows.RowCount(), 2001u);
    EXPECT_EQ(search.Step(1 << 20), ShownSearch::State::Found);
    EXPECT_EQ(search.Found().line, 2000u);
    EXPECT_EQ(search.Found().byte, 4u);
}

TEST(ReportLoad, AFileLargerThanTheBoundIsReadToTheBoundOnly)
{
    // 4 GiB that take no disk: one short line, then a hole of zero bytes.
    TempFolder folder;
    folder.Write("duzy.txt", "pierwszy\n");
    std::filesystem::resize_file(Utf8Path(folder.File("duzy.txt")), std::uintmax_t(4) << 30);
    const std::size_t bound = 1 << 20;
    report::ReportLoad load(folder.File("duzy.txt"), bound);
    EXPECT_TRUE(load.Cut());
    EXPECT_EQ(load.FileSize(), std::uint64_t(4) << 30);
    ReportText text = load.MakeText();
    int steps = 0;
    while (!load.Step(text, 64 * 1024))
        ++steps;
    // Sixteen steps of 64 KiB fill the bound of 1 MiB, so a count above 16 shows that indexing
    // takes steps of its own.
    EXPECT_GT(steps, 16) << "read and indexed in pieces";
    EXPECT_EQ(text.Bytes().size(), bound);
    ASSERT_EQ(text.LineCount(), 2u);
    EXPECT_EQ(text.LineBytes(0), "pierwszy");
    // The first line and its LF take 9 bytes; the zero bytes up to the bound make one line without
    // an end.
    EXPECT_EQ(text.LineBytes(1).size(), bound - 9);

    folder.Write("maly.txt", "a\nb\n");
    report::ReportLoad small(folder.File("maly.txt"), bound);
    EXPECT_FALSE(small.Cut());
    ReportText whole = small.MakeText();
    while (!small.Step(whole, 1)) {
    }
    EXPECT_EQ(whole.LineCount(), 2u);
    EXPECT_GT(report::ReportMemoryBound(), 0u);
}

} // namespace
