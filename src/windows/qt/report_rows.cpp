/*
 * Turns report rows into paintable text and maps between text units, screen columns and pixels. At
 * decodes a row on first use and keeps it; the measuring methods then work on that copy, going
 * from unit to column to x and back. SetFont has to come first, since widths and heights are
 * placeholders until then.
 */
#include "windows/qt/report_rows.h"

#include <algorithm>
#include <cmath>

#include <QFontMetricsF>

#include "report/tab_columns.h"

// The view borrows the string's buffer, so the string must outlive it unchanged.
std::u16string_view Utf16(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

void PaintedRows::SetFont(const QFont& font)
{
    font_ = font;
    const QFontMetricsF metrics(font);
    // At least 1, because widths are divided by it.
    characterWidth_ = std::max<qreal>(1, metrics.horizontalAdvance(QLatin1Char('0')));
    // One pixel more than the font asks for keeps underscores inside their line.
    lineHeight_ = int(std::ceil(metrics.lineSpacing())) + 1;
    ascent_ = int(std::ceil(metrics.ascent()));
    rows_.clear();
}

void PaintedRows::KeepOnly(std::size_t first, std::size_t count)
{
    std::erase_if(rows_, [&](const auto& entry) { return entry.first < first || entry.first >= first + count; });
}

// The reference survives later insertions into the map, but not SetFont, Clear or a KeepOnly that
// drops the row.
const PaintedRows::Row& PaintedRows::At(std::size_t row) const
{
    auto found = rows_.find(row);
    if (found == rows_.end()) {
        Row painted;
        painted.row = model_.Rows().RowAt(row);
        const std::u16string decoded = model_.RowText(row);
        painted.decoded = QString::fromStdU16String(decoded);
        painted.shown = QString::fromStdU16String(report::ExpandTabs(decoded));
        painted.kind = model_.Text().Kind(painted.row.line);
        found = rows_.emplace(row, std::move(painted)).first;
    }
    return found->second;
}

qreal PaintedRows::ColumnX(const QString& shown, qsizetype column) const
{
    column = std::clamp<qsizetype>(column, 0, shown.size());
    if (shown.size() > LongRow)
        return qreal(column) * characterWidth_;
    return QFontMetricsF(font_).horizontalAdvance(shown.left(column));
}

qreal PaintedRows::UnitX(const Row& row, std::size_t unit) const
{
    return ColumnX(row.shown, qsizetype(report::ColumnOfUnit(Utf16(row.decoded), unit)));
}

// Finds the column by halving the range, which relies on ColumnX not falling as columns grow. With
// columns 10 wide, x 27 gives 2 from the search and then 3, as 7 is more than 3.
qsizetype PaintedRows::ColumnAt(const QString& shown, qreal x) const
{
    if (x <= 0 || shown.isEmpty())
        return 0;
    if (shown.size() > LongRow)
        return std::clamp<qsizetype>(qsizetype(std::lround(x / characterWidth_)), 0, shown.size());
    // The last column that starts left of x, or the one after it when x is nearer to that.
    qsizetype low = 0;
    qsizetype high = shown.size();
    while (low < high) {
        // Rounded up so the range shrinks: with low 3 and high 4 the middle is 4, while 3 would
        // loop for ever.
        const qsizetype middle = (low + high + 1) / 2;
        if (ColumnX(shown, middle) <= x)
            low = middle;
        else
            high = middle - 1;
    }
    if (low < shown.size() && x - ColumnX(shown, low) > ColumnX(shown, low + 1) - x)
        ++low;
    return low;
}

std::size_t PaintedRows::UnitAt(const Row& row, qreal x) const
{
    return report::UnitOfColumn(Utf16(row.decoded), std::size_t(ColumnAt(row.shown, x)));
}
