/*
 * Checks the report search at three levels: the raw forward and backward byte searches against a
 * naive one, the search over shown rows that wraps round and skips hidden lines, and the same
 * search cut into small steps. The naive helpers are the reference for the first level; the
 * one-call row search is the reference for the stepped one. Large inputs make a search that slips
 * back to quadratic work noticeable by its running time.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "report/report_text.h"
#include "report/shown_rows.h"
#include "report/shown_search.h"
#include "report/text_search.h"

namespace {

using report::NotFound;
using report::ReportText;
using report::ShownRows;
using report::ShownSearch;

// Folds ASCII letters only. Bytes above 127 pass unchanged, so the two-byte letters C4 85 and C4
// 84 stay different although they are one letter in two cases.
char Fold(char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; }

// The caller must make sure that at + needle.size() does not exceed text.size(); there is no
// bounds check in here.
bool SameAt(const std::string& text, const std::string& needle, std::size_t at)
{
    for (std::size_t i = 0; i < needle.size(); ++i) {
        if (Fold(text[at + i]) != Fold(needle[i]))
            return false;
    }
    return true;
}

TEST(TextSearch, FindsWhatAPlainSearchFindsFromEveryPlaceBothWays)
{
    // Periodic and aperiodic needles, needles of one and two bytes, letters in either case, bytes above 127.
    const std::string text = "abaabaabbabAABABAABaaaab\xC4\x85\xC4\x84zzzZab abab-ABAB aab\n";
    for (const std::string needle : {"a", "B", "ab", "ba", "aab", "abab", "abaab", "AABAB", "aaaab", "\xC4\x85",
                                     "\xC4\x84z", "zzz", "b abab-", "abc", "aaaaaaaa"}) {
        // The range includes text.size() itself, where a forward search has nothing left and a
        // backward one sees the whole text.
        for (std::size_t from = 0; from <= text.size(); ++from) {
            std::size_t forward = NotFound;
            // Forward means the first match starting at or after from; the loop stops as soon as
            // one is found.
            for (std::size_t at = from; at + needle.size() <= text.size() && forward == NotFound; ++at)
                forward = SameAt(text, needle, at) ? at : NotFound;
            std::size_t backward = NotFound;
            // Backward means the last match that starts before from, even if it runs past it:
            // abaab before 1 is found at 0 although it ends at byte 5.
            for (std::size_t at = 0; at < from && at + needle.size() <= text.size(); ++at)
                backward = SameAt(text, needle, at) ? at : backward;
            ASSERT_EQ(report::FindForward(text, needle, from), forward) << needle << " from " << from;
            ASSERT_EQ(report::FindBackward(text, needle, from), backward) << needle << " before " << from;
        }
    }
}

TEST(TextSearch, RepetitiveTextIsSearchedInOnePass)
{
    // A window over "aaa..." matches the needle's whole tail before failing at
    // its first byte: a search that starts the comparison again at every byte
    // takes the text times the needle here, half a minute before this case
    // ends.
    const std::string line(8000, 'a');
    std::string text;
    // 2500 lines of 8001 bytes make about 20 million bytes, none of them a b, so both needles
    // below are absent.
    for (int i = 0; i < 2500; ++i)
        text += line + "\n";
    const std::string needle = "b" + std::string(999, 'a');
    EXPECT_EQ(report::FindForward(text, needle, 0), NotFound);
    EXPECT_EQ(report::FindBackward(text, needle, text.size()), NotFound);
    // With the odd byte at the end instead of the start, a comparison running in the other
    // direction gets the long partial matches.
    const std::string tail = std::string(999, 'a') + "b";
    EXPECT_EQ(report::FindForward(text, tail, 0), NotFound);

    text += needle + "\n";
    // Steps back over the final line end and the 1000 bytes of the needle, which gives 20,007,500,
    // the length of the text before the needle was added.
    const std::size_t at = text.size() - needle.size() - 1;
    EXPECT_EQ(report::FindForward(text, "B" + std::string(999, 'A'), 0), at);
    EXPECT_EQ(report::FindBackward(text, needle, text.size()), at);

    const ReportText report(text);
    // Lines count from 0, so the line added after 2500 others has index 2500.
    EXPECT_EQ(ShownRows(report, ShownRows::Lines::All).FindShown(needle, 0, true)->line, 2500u);
}

TEST(ShownSearch, OnlyMessagesSkipsTheHiddenLinesAtEveryStep)
{
    // Every hidden line holds the needle: a search that passes them one by one
    // walks the index once for each of them on every step; the times are in
    // the benchmark.
    std::string bytes;
    const std::size_t hidden = 200000;
    bytes += "a.pas(1,1) Error: first\n";
    for (std::size_t i = 0; i < hidden; ++i)
        bytes += "error in a plain line\n";
    bytes += "a.pas(2,1) Error: second\n";
    const ReportText text(bytes);
    const ShownRows rows(text, ShownRows::Lines::MessagesOnly);
    ASSERT_EQ(rows.RowCount(), 2u);
    const std::size_t last = hidden + 1;
    struct Case {
        std::size_t start;
        bool forward;
        std::size_t line;
    };
    for (const Case& c : std::vector<Case>{{text.LineStart(0) + 12, true, last},
                                           {text.LineStart(last) + 12, true, 0},
                                           {text.LineStart(last), false, 0},
                                           {text.LineStart(1), false, 0},
                                           {0, false, last},
                                           {text.LineStart(5), true, last}}) {
        const auto found = rows.FindShown("ERROR", c.start, c.forward);
        ASSERT_TRUE(found);
        EXPECT_EQ(found->line, c.line) << "from " << c.start << (c.forward ? " forward" : " backward");
        EXPECT_EQ(found->byte, 11u);
    }
    // The word occurs only in hidden lines, so neither direction may report it.
    EXPECT_FALSE(rows.FindShown("plain", 0, true));
    EXPECT_FALSE(rows.FindShown("plain", bytes.size(), false));
}

TEST(ShownSearch, StepsOfAFewBytesFindTheSameAsOneLongStep)
{
    std::string bytes;
    // Every seventh line from 3 on is a message, 43 of the 300. The needle is in both kinds of
    // line, so showing messages only changes which hits count.
    for (int i = 0; i < 300; ++i)
        bytes += i % 7 == 3 ? "b.pas(" + std::to_string(i) + ",1) Warning: needle here\n" : "needle hidden\n";
    const ReportText text(bytes);
    for (ShownRows::Lines lines : {ShownRows::Lines::All, ShownRows::Lines::MessagesOnly}) {
        const ShownRows rows(text, lines);
        for (std::size_t start : {std::size_t(0), bytes.size() / 2, bytes.size()}) {
            for (bool forward : {true, false}) {
                const auto whole = rows.FindShown("NEEDLE", start, forward);
                ASSERT_TRUE(whole);
                ShownSearch search(rows, "NEEDLE", start, forward);
                // Five bytes are fewer than the needle's six, so the search has to carry its place
                // from one step to the next without losing a match that spans them.
                while (search.Step(5) == ShownSearch::State::Searching) {
                }
                ASSERT_EQ(search.Current(), ShownSearch::State::Found);
                EXPECT_EQ(search.Found().line, whole->line) << start << forward;
                EXPECT_EQ(search.Found().byte, whole->byte);
            }
        }
        ShownSearch missing(rows, "absent", 0, true);
        std::size_t steps = 0;
        while (missing.Step(64) == ShownSearch::State::Searching)
            ++steps;
        EXPECT_EQ(missing.Current(), ShownSearch::State::NotFound);
        // The text has 5045 bytes, which gives 78 full steps of 64 and a lower bound of 39. It
        // applies in both modes, so hidden bytes count towards a step as well, and no single step
        // may run through the whole text.
        EXPECT_GE(steps, bytes.size() / 64 / 2) << "each step looks through about as many bytes as it is given";
    }
}

} // namespace
