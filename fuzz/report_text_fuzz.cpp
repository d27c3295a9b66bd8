// The report's line index, message lines, rows and text offsets against plain
// models: lines split byte by byte, kinds asked line by line. The model walks
// every line once; what costs a walk of the index for each question (a line's
// bytes and start, its rows and offsets) is asked of a few dozen lines spread
// over the text and of every long line. The first byte stretches the input
// into one long line now and then, so that lines cut into rows are reached.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz_support.h"
#include "report/report_text.h"
#include "report/shown_rows.h"
#include "report/text_decoding.h"
#include "report/text_offsets.h"
#include "report/text_search.h"
#include "support/plain_lines.h"

namespace {

using report::ReportText;
using report::ShownRows;

std::string Numbered(const char* what, std::size_t number) { return what + (" " + std::to_string(number)); }

// The lines asked about one by one: the first and last few, evenly spread
// ones from a place the input picks, and every long line with its neighbours.
std::vector<std::size_t> SampledLines(const ReportText& text, std::size_t count, std::uint8_t seed)
{
    constexpr std::size_t Spread = 12;
    std::vector<std::size_t> lines;
    for (std::size_t i = 0; i < 3; ++i) {
        lines.push_back(i);
        lines.push_back(count - 1 - i);
    }
    for (std::size_t i = 0; i < Spread; ++i)
        lines.push_back((count * i + seed) / Spread);
    for (const ReportText::LongLine& entry : text.LongLines()) {
        lines.push_back(entry.line - 1);
        lines.push_back(entry.line);
        lines.push_back(entry.line + 1);
    }
    std::erase_if(lines, [count](std::size_t line) { return line >= count; });
    std::sort(lines.begin(), lines.end());
    lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
    return lines;
}

void CheckRows(const ReportText& text, const std::vector<std::string_view>& lines,
               const std::vector<std::size_t>& sampled, ShownRows::Lines which)
{
    const ShownRows rows(text, which);
    const report::TextOffsets offsets(text, rows);
    // The model's first row and offset of every line, in one walk.
    std::vector<std::size_t> firstRow(lines.size() + 1);
    std::vector<std::uint64_t> firstOffset(lines.size() + 1);
    std::size_t row = 0;
    std::uint64_t offset = 0;
    bool anyShown = false;
    for (std::size_t line = 0; line < lines.size(); ++line) {
        firstRow[line] = row;
        firstOffset[line] = offset;
        if (!rows.IsShown(line))
            continue;
        const std::size_t pieces =
            std::max<std::size_t>(1, (lines[line].size() + ShownRows::RowBytes - 1) / ShownRows::RowBytes);
        // Each piece of a cut line is counted in its own encoding; the pieces are held to the line below.
        if (pieces == 1) {
            offset += text.UnitsOf(lines[line]);
        } else {
            for (std::size_t piece = 0; piece < pieces; ++piece)
                offset += text.UnitsOf(rows.RowAt(row + piece).bytes);
        }
        offset += 1;
        row += pieces;
        anyShown = true;
    }
    fuzz::Check(rows.RowCount() == row, "row count");
    fuzz::Check(offsets.Length() == offset - (anyShown ? 1 : 0), "text length");

    for (std::size_t index = 0; index < sampled.size(); ++index) {
        const std::size_t line = sampled[index];
        if (!rows.IsShown(line))
            continue;
        const std::size_t first = firstRow[line];
        fuzz::Check(rows.RowOf(line) == first, [&] { return Numbered("the first row of line", line); });
        // An offset walks up to a block of rows: asked of every third line of the sample and the last.
        if (index % 3 == 0 || index + 1 == sampled.size()) {
            fuzz::Check(offsets.OffsetOf({first, 0}) == firstOffset[line], [&] { return Numbered("offset of line", line); });
            fuzz::Check(offsets.SpotAt(firstOffset[line]) == ShownRows::Spot{first, 0},
                        [&] { return Numbered("the spot at the offset of line", line); });
        }
        std::string joined;
        const std::size_t pieces = rows.RowAt(first).pieces;
        for (std::size_t piece = 0; piece < pieces; ++piece) {
            const std::size_t at = first + piece;
            const ShownRows::Row shown = rows.RowAt(at);
            fuzz::Check(shown.line == line && shown.piece == piece, [&] { return Numbered("row is elsewhere:", at); });
            fuzz::Check(shown.bytes.size() <= ShownRows::RowBytes + 3, [&] { return Numbered("row too long:", at); });
            fuzz::Check(shown.start == joined.size(), [&] { return Numbered("row starts apart:", at); });
            joined += shown.bytes;
            fuzz::Check(rows.SpotOf({line, shown.start}) == ShownRows::Spot{at, 0},
                        [&] { return Numbered("the spot of row", at); });
            const ShownRows::Place back = rows.PlaceOf({at, 0});
            fuzz::Check(back.line == line && back.byte == shown.start, [&] { return Numbered("the place of row", at); });
        }
        fuzz::Check(joined == lines[line], [&] { return Numbered("the rows do not join to line", line); });
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    // Now and then one line long enough to be cut into rows.
    if (data[0] == 0xFF)
        bytes.insert(bytes.size() / 2, std::string(2 * ShownRows::RowBytes + data[0] % 7, 'x'));
    const ReportText text(bytes);
    const std::vector<std::string_view> expected =
        PlainLines(text.Bytes(), text.TextEncoding() == report::Encoding::Utf8);
    fuzz::Check(text.LineCount() == expected.size(), [&] {
        return "line count " + std::to_string(text.LineCount()) + " of " + std::to_string(expected.size());
    });
    // The message index, for every line: each question is a binary search.
    std::size_t messages = 0;
    for (std::size_t line = 0; line < expected.size(); ++line) {
        const bool message = report::KindOfLine(expected[line]) != report::MessageKind::None;
        fuzz::Check(text.IsMessage(line) == message, [&] { return Numbered("message mark of line", line); });
        fuzz::Check(text.MessagesBefore(line) == messages, [&] { return Numbered("messages before line", line); });
        if (message) {
            fuzz::Check(text.MessageLine(messages) == line, [&] { return Numbered("message", messages); });
            ++messages;
        }
    }
    fuzz::Check(text.MessageCount() == messages, "message count");
    const std::vector<std::size_t> sampled = SampledLines(text, expected.size(), data[0]);
    for (const std::size_t line : sampled) {
        fuzz::Check(text.LineBytes(line) == expected[line], [&] { return Numbered("line", line); });
        const std::size_t start = std::size_t(expected[line].data() - text.Bytes().data());
        fuzz::Check(text.LineStart(line) == start, [&] { return Numbered("start of line", line); });
        fuzz::Check(text.LineOfByte(start) == line, [&] { return Numbered("line of byte", start); });
        const std::size_t end = start + expected[line].size();
        fuzz::Check(text.LineOfByte(end) == line, [&] { return Numbered("line of the end byte", end); });
    }
    CheckRows(text, expected, sampled, ShownRows::Lines::All);
    CheckRows(text, expected, sampled, ShownRows::Lines::MessagesOnly);

    // A needle from the text itself is found where a plain search finds it.
    if (bytes.size() >= 4) {
        const std::string needle = bytes.substr(bytes.size() / 3, 3);
        auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
        std::size_t plain = report::NotFound;
        for (std::size_t at = 0; at + needle.size() <= bytes.size() && plain == report::NotFound; ++at) {
            bool same = true;
            for (std::size_t i = 0; i < needle.size() && same; ++i)
                same = fold(bytes[at + i]) == fold(needle[i]);
            if (same)
                plain = at;
        }
        fuzz::Check(report::FindForward(text.Bytes(), needle, 0) == plain, "first match");
        const std::size_t last = report::FindBackward(text.Bytes(), needle, text.Bytes().size());
        fuzz::Check(last != report::NotFound && last >= plain, "last match");
    }
    return 0;
}
