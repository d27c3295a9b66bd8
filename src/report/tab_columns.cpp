/*
 * Converts between the units of a row and screen columns, widening each tab to the next stop;
 * painting and both conversions must keep to one rule.
 */
#include "report/tab_columns.h"

#include <algorithm>

namespace report {

namespace {

std::size_t NextColumn(std::size_t column, char16_t c)
{
    // A tab at column 3 ends at 8, and one already on a stop, at 8, ends at 16.
    return c == u'\t' ? (column / TabWidth + 1) * TabWidth : column + 1;
}

} // namespace

std::u16string ExpandTabs(std::u16string_view row)
{
    if (row.find(u'\t') == std::u16string_view::npos)
        return std::u16string(row);
    std::u16string shown;
    shown.reserve(row.size() + TabWidth);
    for (const char16_t c : row) {
        if (c == u'\t')
            shown.append(TabWidth - shown.size() % TabWidth, u' ');
        else
            shown += c;
    }
    return shown;
}

std::size_t ColumnOfUnit(std::u16string_view row, std::size_t unit)
{
    std::size_t column = 0;
    for (std::size_t i = 0; i < std::min(unit, row.size()); ++i)
        column = NextColumn(column, row[i]);
    return column;
}

std::size_t UnitOfColumn(std::u16string_view row, std::size_t column)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i < row.size(); ++i) {
        // A column among a tab's blanks gives the unit after the tab: in "a\tb", column 3 gives
        // unit 2.
        if (at >= column)
            return i;
        at = NextColumn(at, row[i]);
    }
    return row.size();
}

} // namespace report
