#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace report {

// A tab stands for blanks up to the next multiple of this column, as the
// editors' default has it.
inline constexpr std::size_t TabWidth = 8;

// The row as it is painted: each tab turned into its blanks.
std::u16string ExpandTabs(std::u16string_view row);
// The column on the screen where the unit of the row starts, and back: the
// first unit at or after the column (the row's end past it).
std::size_t ColumnOfUnit(std::u16string_view row, std::size_t unit);
std::size_t UnitOfColumn(std::u16string_view row, std::size_t column);

} // namespace report
