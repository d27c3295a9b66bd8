#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "report/shown_rows.h"

namespace report {

// Positions in the shown text as one string: the UTF-16 units of every shown
// row, a line feed after each line but the last (none between the pieces of a
// cut line). Assistive technology counts in these. The table is built on the
// first question, one entry for every BlockRows rows, so it costs nothing
// until asked and little after.
class TextOffsets {
public:
    TextOffsets() = default;
    TextOffsets(const ReportText& text, const ShownRows& rows) : text_(&text), rows_(&rows) {}

    std::uint64_t Length() const;
    std::uint64_t OffsetOf(ShownRows::Spot spot) const;
    // The spot at the offset; an offset on a line feed is the end of its row.
    ShownRows::Spot SpotAt(std::uint64_t offset) const;
    // The units of the row and of the line feed after it (0 or 1).
    std::size_t RowUnits(std::size_t row) const;
    bool EndsLine(std::size_t row) const;

private:
    static constexpr std::size_t BlockRows = 256;

    void Build() const;
    // The units of the row and of the line feed after it.
    std::uint64_t Units(std::size_t row, const ShownRows::Row& shown) const;

    const ReportText* text_ = nullptr;
    const ShownRows* rows_ = nullptr;
    // Where each block of rows starts, then the length.
    mutable std::vector<std::uint64_t> blocks_;
};

} // namespace report
