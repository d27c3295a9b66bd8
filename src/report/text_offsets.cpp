/*
 * Turns spots in the shown rows into offsets in the whole text and back. Length, OffsetOf and
 * SpotAt first have Build fill a sparse table of block starts, then the latter two walk the rows
 * from a block's start. The table is filled once, so the answers hold for the rows as they stood
 * at the first question.
 */
#include "report/text_offsets.h"

#include <algorithm>

namespace report {

bool TextOffsets::EndsLine(std::size_t row) const
{
    const ShownRows::Row shown = rows_->RowAt(row);
    return shown.piece + 1 == shown.pieces && row + 1 < rows_->RowCount();
}

std::size_t TextOffsets::RowUnits(std::size_t row) const
{
    return text_->UnitsOf(rows_->RowAt(row).bytes);
}

std::uint64_t TextOffsets::Units(std::size_t row, const ShownRows::Row& shown) const
{
    const bool endsLine = shown.piece + 1 == shown.pieces && row + 1 < rows_->RowCount();
    return text_->UnitsOf(shown.bytes) + (endsLine ? 1 : 0);
}

void TextOffsets::Build() const
{
    if (!blocks_.empty() || !rows_)
        return;
    std::uint64_t offset = 0;
    const std::size_t count = rows_->RowCount();
    blocks_.reserve(count / BlockRows + 2);
    ShownRows::Row shown = rows_->RowAt(0);
    for (std::size_t row = 0; row < count; shown = rows_->NextRow(row++, shown)) {
        if (row % BlockRows == 0)
            blocks_.push_back(offset);
        offset += Units(row, shown);
    }
    // The length closes the table: 600 rows give starts for rows 0, 256 and 512, then this fourth
    // entry.
    blocks_.push_back(offset);
}

std::uint64_t TextOffsets::Length() const
{
    Build();
    return blocks_.empty() ? 0 : blocks_.back();
}

std::uint64_t TextOffsets::OffsetOf(ShownRows::Spot spot) const
{
    Build();
    if (!rows_ || spot.row >= rows_->RowCount())
        return Length();
    std::uint64_t offset = blocks_[spot.row / BlockRows];
    std::size_t row = spot.row / BlockRows * BlockRows;
    ShownRows::Row shown = rows_->RowAt(row);
    for (; row < spot.row; shown = rows_->NextRow(row++, shown))
        offset += Units(row, shown);
    // A unit past the row's end is held to the end, before the line feed.
    return offset + std::min(spot.unit, text_->UnitsOf(shown.bytes));
}

ShownRows::Spot TextOffsets::SpotAt(std::uint64_t offset) const
{
    Build();
    if (!rows_ || rows_->RowCount() == 0)
        return {};
    // The closing length starts no block and is left out of the search, so an offset at or past it
    // lands in the last block.
    const std::size_t blockCount = blocks_.size() - 1;
    const auto after = std::upper_bound(blocks_.begin(), blocks_.begin() + std::ptrdiff_t(blockCount), offset);
    const std::size_t block = std::size_t(after - blocks_.begin()) - 1;
    std::uint64_t at = blocks_[block];
    const std::size_t last = rows_->RowCount() - 1;
    std::size_t row = block * BlockRows;
    for (ShownRows::Row shown = rows_->RowAt(row);; shown = rows_->NextRow(row++, shown)) {
        const std::size_t units = text_->UnitsOf(shown.bytes);
        const std::uint64_t next = at + Units(row, shown);
        // A row of 5 units and a line feed from offset 10 has next at 16: offset 15 is unit 5, its
        // end, and 16 starts the next row. The last row takes whatever is left, held to its end.
        if (offset < next || row == last)
            return {row, std::size_t(std::min<std::uint64_t>(offset - at, units))};
        at = next;
    }
}

} // namespace report
