// The report's line index, message lines, rows and text offsets against plain
// models: lines split byte by byte, kinds asked line by line, rows walked one
// by one. The first byte stretches the input into one long line now and then,
// so that lines cut into rows are reached.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "report/report_text.h"
#include "report/shown_rows.h"
#include "report/text_offsets.h"
#include "report/text_search.h"
#include "support/plain_lines.h"

namespace {

using report::ReportText;
using report::ShownRows;

// Walks the shown lines in order and counts rows alongside, so that each row number, place and
// offset is checked against a running total and not against another answer of the index. Lines
// that are not shown take up no row.
void CheckRows(const ReportText& text, const std::vector<std::string_view>& lines, ShownRows::Lines which)
{
    const ShownRows rows(text, which);
    std::size_t row = 0;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        if (!rows.IsShown(line))
            continue;
        fuzz::Check(rows.RowOf(line) == row, "the first row of line " + std::to_string(line));
        std::string joined;
        // The first row of a line tells how many rows the line is cut into; the inner loop then
        // moves the row count on past all of them.
        const std::size_t pieces = rows.RowAt(row).pieces;
        for (std::size_t piece = 0; piece < pieces; ++piece, ++row) {
            const ShownRows::Row shown = rows.RowAt(row);
            fuzz::Check(shown.line == line && shown.piece == piece, "row " + std::to_string(row) + " is elsewhere");
            fuzz::Check(shown.bytes.size() <= ShownRows::RowBytes + 3, "row " + std::to_string(row) + " too long");
            // Each piece must start where the pieces before it ended, so there is neither gap nor
            // overlap, and the join below must give the whole line.
            fuzz::Check(shown.start == joined.size(), "row " + std::to_string(row) + " starts apart");
            joined += shown.bytes;
            const ShownRows::Place place{line, shown.start};
            // The two directions must undo each other at the start of each row: place to spot, and
            // spot back to place.
            fuzz::Check(rows.SpotOf(place) == ShownRows::Spot{row, 0}, "the spot of row " + std::to_string(row));
            const ShownRows::Place back = rows.PlaceOf({row, 0});
            fuzz::Check(back.line == line && back.byte == shown.start, "the place of row " + std::to_string(row));
        }
        fuzz::Check(joined == lines[line], "the rows of line " + std::to_string(line) + " do not join to it");
    }
    fuzz::Check(rows.RowCount() == row, "row count");

    const report::TextOffsets offsets(text, rows);
    // The offset at which the next row must start, summed up from the rows already passed.
    std::uint64_t length = 0;
    for (std::size_t at = 0; at < rows.RowCount(); ++at) {
        fuzz::Check(offsets.OffsetOf({at, 0}) == length, "offset of row " + std::to_string(at));
        // An empty piece of a cut line shares its offset with the row after it.
        const bool sharesOffset = offsets.RowUnits(at) == 0 && !offsets.EndsLine(at) && at + 1 < rows.RowCount();
        fuzz::Check(sharesOffset || offsets.SpotAt(length) == ShownRows::Spot{at, 0},
                    "the spot at the offset of row " + std::to_string(at));
        // A line end counts as one unit, a cut within a line as none: after a row of two units the
        // next starts three further on if the row ended its line, otherwise two.
        length += offsets.RowUnits(at) + (offsets.EndsLine(at) ? 1 : 0);
    }
    fuzz::Check(offsets.Length() == length, "text length");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // The first byte is the switch for the long line and not part of the text, so an empty input
    // has nothing to test.
    if (size < 1)
        return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Now and then one line long enough to be cut into rows.
    if (data[0] == 0xFF)
        bytes.insert(bytes.size() / 2, std::string(2 * ShownRows::RowBytes + data[0] % 7, 'x'));
    const ReportText text(bytes);
    // The model splits by the encoding that the text reports, so this checks the splitting and not
    // the choice of encoding.
    const std::vector<std::string_view> expected =
        PlainLines(text.Bytes(), text.TextEncoding() == report::Encoding::Utf8);
    fuzz::Check(text.LineCount() == expected.size(), "line count " + std::to_string(text.LineCount()) + " of " +
                                                         std::to_string(expected.size()));
    std::size_t messages = 0;
    for (std::size_t line = 0; line < expected.size(); ++line) {
        fuzz::Check(text.LineBytes(line) == expected[line], "line " + std::to_string(line));
        // The model's lines are views into the text's own bytes, so the distance between the
        // pointers is the line's offset.
        const std::size_t start = std::size_t(expected[line].data() - text.Bytes().data());
        fuzz::Check(text.LineStart(line) == start, "start of line " + std::to_string(line));
        fuzz::Check(text.LineOfByte(start) == line, "line of byte " + std::to_string(start));
        const bool message = report::KindOfLine(expected[line]) != report::MessageKind::None;
        fuzz::Check(text.IsMessage(line) == message, "message mark of line " + std::to_string(line));
        fuzz::Check(text.MessagesBefore(line) == messages, "messages before line " + std::to_string(line));
        if (message) {
            fuzz::Check(text.MessageLine(messages) == line, "message " + std::to_string(messages));
            ++messages;
        }
    }
    fuzz::Check(text.MessageCount() == messages, "message count");
    // The same model serves both views: with all lines each one takes rows, with messages only the
    // walk passes over the rest.
    CheckRows(text, expected, ShownRows::Lines::All);
    CheckRows(text, expected, ShownRows::Lines::MessagesOnly);

    // A needle from the text itself is found where a plain search finds it.
    if (bytes.size() >= 4) {
        // From four bytes on, a third of the size plus three stays within the text, so the needle
        // always has its full length: with 4 bytes it is bytes 1 to 3.
        const std::string needle = bytes.substr(bytes.size() / 3, 3);
        std::size_t plain = report::NotFound;
        for (std::size_t at = 0; at + needle.size() <= bytes.size() && plain == report::NotFound; ++at) {
            bool same = true;
            for (std::size_t i = 0; i < needle.size() && same; ++i) {
                // Only the letters A to Z are folded; other bytes must match exactly. A match in
                // other case may thus come before the spot the needle was taken from: "ABCxxabcx"
                // gives "xab" at 4, but "xxABxxabx" gives "xab" at 1.
                auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
                same = fold(bytes[at + i]) == fold(needle[i]);
            }
            if (same)
                plain = at;
        }
        fuzz::Check(report::FindForward(text.Bytes(), needle, 0) == plain, "first match");
        const std::size_t last = report::FindBackward(text.Bytes(), needle, text.Bytes().size());
        // The needle comes from the text, so there is at least one match; with just one, the last
        // is also the first.
        fuzz::Check(last != report::NotFound && last >= plain, "last match");
    }
    return 0;
}
