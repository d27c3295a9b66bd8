/*
 * Maps the lines of a text to screen rows and back without storing a record for each row. Lines
 * long enough to be cut get an entry in cut_ with their first row; other rows follow from the
 * count of shown lines before them plus the extra rows of earlier cuts. Update carries these
 * counts on from where it last stopped, so it has to run after the text has indexed more lines.
 * The lookups search cut_ by halving, which relies on its entries being in line order. The text is
 * held by pointer and must outlive this object.
 */
#include "report/shown_rows.h"

#include <algorithm>

#include "report/text_decoding.h"
#include "report/shown_search.h"

namespace report {

ShownRows::ShownRows(const ReportText& text, Lines lines) : text_(&text), lines_(lines) { Update(); }

bool ShownRows::Update()
{
    const std::vector<ReportText::LongLine>& longLines = text_->LongLines();
    for (; longLinesSeen_ < longLines.size(); ++longLinesSeen_) {
        const ReportText::LongLine& entry = longLines[longLinesSeen_];
        if (!IsShown(entry.line))
            continue;
        // Rounded up: a line of 2 * RowBytes + 1 bytes gets 3 pieces, which adds 2 rows to the one
        // it would take uncut.
        const std::size_t pieces = (entry.length + RowBytes - 1) / RowBytes;
        // extraRows_ still counts just the earlier cuts here; adding this line's own pieces first
        // would put its first row too low.
        cut_.push_back({entry.line, pieces, ShownBefore(entry.line) + extraRows_});
        extraRows_ += pieces - 1;
    }
    const std::size_t before = rowCount_;
    rowCount_ = ShownBefore(text_->LineCount()) + extraRows_;
    if (lines_ == Lines::All) {
        longestRow_ = std::min(text_->LongestLineBytes(), RowBytes);
    } else {
        // Only the message lines: the scroll bar reaches as far as they do,
        // not as far as the longest line of the whole log.
        const std::size_t messages = text_->MessagesBefore(text_->LineCount());
        // Goes on from the last call's count, so a growing text does not have its message lines
        // measured again.
        for (; messagesSeen_ < messages; ++messagesSeen_)
            longestRow_ = std::max(longestRow_, std::min(text_->LineBytes(text_->MessageLine(messagesSeen_)).size(), RowBytes));
    }
    return rowCount_ != before;
}

bool ShownRows::IsShown(std::size_t line) const
{
    return text_ && line < text_->LineCount() && (lines_ == Lines::All || text_->IsMessage(line));
}

std::size_t ShownRows::ShownBefore(std::size_t line) const
{
    if (!text_)
        return 0;
    // Clamped, so that RowOf gives the row count for a line past the end.
    return lines_ == Lines::All ? std::min(line, text_->LineCount()) : text_->MessagesBefore(line);
}

std::size_t ShownRows::ShownLine(std::size_t index) const
{
    return lines_ == Lines::All ? index : text_->MessageLine(index);
}

std::vector<ShownRows::CutLine>::const_iterator ShownRows::CutAfterRow(std::size_t row) const
{
    return std::upper_bound(cut_.begin(), cut_.end(), row,
                            [](std::size_t value, const CutLine& entry) { return value < entry.firstRow; });
}

std::size_t ShownRows::PieceStart(std::string_view line, std::size_t piece) const
{
    // A piece past the last starts at the line's size, so PieceStart(piece + 1) serves as the end
    // of any piece and neighbouring pieces meet without gap or overlap.
    std::size_t start = std::min(line.size(), piece * RowBytes);
    // A UTF-8 letter stays whole in the piece where it starts.
    if (text_->TextEncoding() == Encoding::Utf8) {
        while (start < line.size() && (static_cast<unsigned char>(line[start]) & 0xC0) == 0x80)
            ++start;
    }
    return start;
}

ShownRows::Row ShownRows::RowAt(std::size_t row) const
{
    if (row >= rowCount_)
        return {};
    const auto after = CutAfterRow(row);
    std::size_t extraRows = 0;
    if (after != cut_.begin()) {
        const CutLine& cut = *(after - 1);
        if (row < cut.firstRow + cut.pieces) {
            const std::string_view line = text_->LineBytes(cut.line);
            const std::size_t piece = row - cut.firstRow;
            const std::size_t start = PieceStart(line, piece);
            const std::size_t end = PieceStart(line, piece + 1);
            return {cut.line, piece, cut.pieces, start, line.substr(start, end - start)};
        }
        extraRows = cut.firstRow - ShownBefore(cut.line) + cut.pieces - 1;
    }
    const std::size_t line = ShownLine(row - extraRows);
    return {line, 0, 1, 0, text_->LineBytes(line)};
}

bool ShownRows::IsCut(std::size_t line) const
{
    const auto cut = std::lower_bound(cut_.begin(), cut_.end(), line,
                                      [](const CutLine& entry, std::size_t value) { return entry.line < value; });
    return cut != cut_.end() && cut->line == line;
}

ShownRows::Row ShownRows::NextRow(std::size_t row, const Row& current) const
{
    if (row + 1 >= rowCount_)
        return {};
    // The pieces of a cut line are found at once, being a long line's.
    if (current.piece + 1 < current.pieces)
        return RowAt(row + 1);
    std::size_t line = current.line + 1;
    std::string_view bytes;
    if (lines_ == Lines::All) {
        // The row holds just the last piece of a cut line, while the step to the next line starts
        // from the whole line's bytes.
        const std::string_view whole = current.pieces > 1 ? text_->LineBytes(current.line) : current.bytes;
        bytes = text_->NextLineBytes(current.line, whole);
    } else {
        line = text_->NextMessage(current.line);
        // Near lines are reached sooner by reading on than by the index.
        if (line - current.line <= NearLines) {
            bytes = current.pieces > 1 ? text_->LineBytes(current.line) : current.bytes;
            for (std::size_t passed = current.line; passed < line; ++passed)
                bytes = text_->NextLineBytes(passed, bytes);
        } else {
            bytes = text_->LineBytes(line);
        }
    }
    if (IsCut(line))
        return RowAt(row + 1);
    return {line, 0, 1, 0, bytes};
}

std::size_t ShownRows::RowOf(std::size_t line) const
{
    const auto after = std::lower_bound(cut_.begin(), cut_.end(), line,
                                        [](const CutLine& entry, std::size_t value) { return entry.line < value; });
    if (after == cut_.begin())
        return ShownBefore(line);
    const CutLine& cut = *(after - 1);
    return ShownBefore(line) + (cut.firstRow - ShownBefore(cut.line)) + cut.pieces - 1;
}

ShownRows::Spot ShownRows::SpotOf(Place place) const
{
    if (!IsShown(place.line))
        return {RowOf(place.line), 0};
    const std::string_view line = text_->LineBytes(place.line);
    const std::size_t byte = std::min(place.byte, line.size());
    std::size_t piece = 0;
    const auto cut = std::lower_bound(cut_.begin(), cut_.end(), place.line,
                                      [](const CutLine& entry, std::size_t value) { return entry.line < value; });
    if (cut != cut_.end() && cut->line == place.line) {
        // The division is a first guess, as a split letter moves a piece's start on. If a 3-byte
        // letter starts at RowBytes - 1, piece 1 starts at RowBytes + 2, so byte RowBytes is
        // guessed in piece 1 and stepped back to piece 0.
        piece = std::min(byte / RowBytes, cut->pieces - 1);
        while (piece > 0 && PieceStart(line, piece) > byte)
            --piece;
        while (piece + 1 < cut->pieces && PieceStart(line, piece + 1) <= byte)
            ++piece;
    }
    const std::size_t start = PieceStart(line, piece);
    // Counted in the encoding of the whole row, which its start may not show.
    const std::string_view shown = line.substr(start, PieceStart(line, piece + 1) - start);
    return {RowOf(place.line) + piece, UnitsOf(text_->EncodingOf(shown), shown.substr(0, byte - start))};
}

ShownRows::Place ShownRows::PlaceOf(Spot spot) const
{
    // A spot below the last row becomes the end of the text, one past its last line.
    if (spot.row >= rowCount_)
        return {text_ ? text_->LineCount() : 0, 0};
    const Row row = RowAt(spot.row);
    return {row.line, row.start + text_->BytesOfUnits(row.bytes, spot.unit)};
}

std::optional<ShownRows::Place> ShownRows::FindShown(std::string_view needle, std::size_t start,
                                                     bool forward) const
{
    ShownSearch search(*this, needle, start, forward);
    // Waiting means the search has used up the lines indexed so far; nothing in this loop indexes
    // more, so without that test it would spin forever.
    while (search.Step(std::size_t(-1)) == ShownSearch::State::Searching && !search.Waiting()) {
    }
    if (search.Current() != ShownSearch::State::Found)
        return std::nullopt;
    return search.Found();
}

} // namespace report
