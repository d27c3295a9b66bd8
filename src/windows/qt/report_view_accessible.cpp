#include "windows/qt/report_view_accessible.h"

#include <algorithm>

#include <QScrollBar>
#include <QTextBoundaryFinder>

#include "windows/qt/report_view.h"

namespace {

QAccessibleInterface* ReportViewFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("ReportView") && object && object->isWidgetType())
        return new ReportViewAccessible(static_cast<ReportView*>(object));
    return nullptr;
}

} // namespace

void InstallReportViewAccessibility()
{
    static const bool installed = [] {
        QAccessible::installFactory(ReportViewFactory);
        return true;
    }();
    (void)installed;
}

ReportViewAccessible::ReportViewAccessible(ReportView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

ReportView* ReportViewAccessible::View() const { return static_cast<ReportView*>(widget()); }

void* ReportViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ReportViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    state.readOnly = true;
    state.editable = false;
    state.multiLine = true;
    state.selectableText = true;
    return state;
}

QString ReportViewAccessible::text(QAccessible::Text kind) const
{
    // The whole report is read through the text interface, never as one value.
    if (kind == QAccessible::Value)
        return {};
    return QAccessibleWidget::text(kind);
}

void ReportViewAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    const ReportView* view = View();
    if (selectionIndex != 0 || !view->HasSelection())
        return;
    *startOffset = int(view->offsets_.OffsetOf(std::min(view->anchor_, view->cursor_)));
    *endOffset = int(view->offsets_.OffsetOf(std::max(view->anchor_, view->cursor_)));
}

int ReportViewAccessible::selectionCount() const { return View()->HasSelection() ? 1 : 0; }

void ReportViewAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void ReportViewAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex == 0)
        View()->SetSpots(View()->cursor_, View()->cursor_);
}

void ReportViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const ReportView* view = View();
    View()->SetSpots(view->offsets_.SpotAt(std::uint64_t(std::max(0, startOffset))),
                     view->offsets_.SpotAt(std::uint64_t(std::max(0, endOffset))));
}

int ReportViewAccessible::cursorPosition() const { return int(View()->offsets_.OffsetOf(View()->cursor_)); }

void ReportViewAccessible::setCursorPosition(int position)
{
    const auto spot = View()->offsets_.SpotAt(std::uint64_t(std::max(0, position)));
    View()->SetSpots(spot, spot);
}

int ReportViewAccessible::characterCount() const
{
    return int(std::min<std::uint64_t>(View()->offsets_.Length(), INT_MAX));
}

QString ReportViewAccessible::text(int startOffset, int endOffset) const
{
    const ReportView* view = View();
    startOffset = std::clamp(startOffset, 0, characterCount());
    endOffset = std::clamp(endOffset, startOffset, characterCount());
    if (startOffset == endOffset)
        return {};
    const auto start = view->offsets_.SpotAt(std::uint64_t(startOffset));
    const auto end = view->offsets_.SpotAt(std::uint64_t(endOffset));
    QString text;
    for (std::size_t row = start.row; row <= end.row; ++row) {
        const QString shown = QString::fromStdU16String(view->text_.Decode(view->rows_.RowAt(row).bytes));
        const qsizetype from = row == start.row ? qsizetype(start.unit) : 0;
        const qsizetype to = row == end.row ? qsizetype(end.unit) : shown.size();
        text += QStringView(shown).sliced(std::min(from, shown.size()), std::max<qsizetype>(0, std::min(to, shown.size()) - from));
        if (row < end.row && view->offsets_.EndsLine(row))
            text += QLatin1Char('\n');
    }
    // An end on a line feed takes it in.
    const qsizetype wanted = endOffset - startOffset;
    if (text.size() < wanted && end.row < view->rows_.RowCount() && view->offsets_.EndsLine(end.row))
        text += QLatin1Char('\n');
    return text;
}

void ReportViewAccessible::RowAround(int offset, int* start, int* end) const
{
    const ReportView* view = View();
    const auto spot = view->offsets_.SpotAt(std::uint64_t(std::max(0, offset)));
    *start = int(view->offsets_.OffsetOf({spot.row, 0}));
    *end = *start + int(view->offsets_.RowUnits(spot.row));
}

QString ReportViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                           int* endOffset) const
{
    const int count = characterCount();
    *startOffset = *endOffset = -1;
    if (offset < 0 || offset > count || count == 0)
        return {};
    if (boundaryType == QAccessible::NoBoundary) {
        *startOffset = 0;
        *endOffset = count;
        return text(0, count);
    }
    if (boundaryType == QAccessible::CharBoundary) {
        *startOffset = std::min(offset, count - 1);
        *endOffset = *startOffset + 1;
        return text(*startOffset, *endOffset);
    }
    // Lines, paragraphs and sentences are the row; words are found within it.
    int rowStart = 0;
    int rowEnd = 0;
    RowAround(offset, &rowStart, &rowEnd);
    const bool withEnd = rowEnd < count;
    if (boundaryType != QAccessible::WordBoundary) {
        *startOffset = rowStart;
        *endOffset = rowEnd + (withEnd ? 1 : 0);
        return text(*startOffset, *endOffset);
    }
    const QString row = text(rowStart, rowEnd);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, row);
    words.setPosition(std::clamp(offset - rowStart, 0, int(row.size())));
    qsizetype from = words.isAtBoundary() ? words.position() : words.toPreviousBoundary();
    qsizetype to = words.toNextBoundary();
    if (from < 0)
        from = 0;
    if (to < 0)
        to = row.size();
    *startOffset = rowStart + int(from);
    *endOffset = rowStart + int(to);
    return row.mid(from, to - from);
}

QString ReportViewAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                               int* endOffset) const
{
    int start = 0;
    int end = 0;
    textAtOffset(offset, boundaryType, &start, &end);
    if (start <= 0) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return textAtOffset(start - 1, boundaryType, startOffset, endOffset);
}

QString ReportViewAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                              int* endOffset) const
{
    int start = 0;
    int end = 0;
    textAtOffset(offset, boundaryType, &start, &end);
    if (end < 0 || end >= characterCount()) {
        *startOffset = *endOffset = -1;
        return {};
    }
    return textAtOffset(end, boundaryType, startOffset, endOffset);
}

QRect ReportViewAccessible::characterRect(int offset) const
{
    const ReportView* view = View();
    const QRect local = view->SpotRect(view->offsets_.SpotAt(std::uint64_t(std::max(0, offset))));
    return QRect(view->viewport()->mapToGlobal(local.topLeft()), local.size());
}

int ReportViewAccessible::offsetAtPoint(const QPoint& point) const
{
    const ReportView* view = View();
    const QPoint local = view->viewport()->mapFromGlobal(point);
    if (!view->viewport()->rect().contains(local))
        return -1;
    return int(view->offsets_.OffsetOf(view->SpotAt(local)));
}

void ReportViewAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    setSelection(0, startIndex, endIndex);
}

QString ReportViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    return {};
}
