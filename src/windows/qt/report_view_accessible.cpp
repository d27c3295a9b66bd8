/*
 * Translates between the integer offsets of Qt's accessibility interface and the row-and-unit
 * spots of the view's model. Queries read the model through its TextOffsets on each call and keep
 * no copy of the text, caret or selection. Changes to the selection or caret all go through the
 * view's SetSpots, so they scroll and repaint as the user's own do. In the other direction, the
 * Notify functions send Qt events when the view reports a change.
 */
#include "windows/qt/report_view_accessible.h"

#include <algorithm>

#include <QScrollBar>
#include <QTextBoundaryFinder>

#include "windows/qt/report_view.h"

namespace {

// Qt hands the factory a class name and an object; null leaves the object to other factories. The
// cast rests on the name, so a renamed class must be renamed here too.
QAccessibleInterface* ReportViewFactory(const QString& className, QObject* object)
{
    if (className == QLatin1String("ReportView") && object && object->isWidgetType())
        return new ReportViewAccessible(static_cast<ReportView*>(object));
    return nullptr;
}

} // namespace

void InstallReportViewAccessibility()
{
    // The initializer of a function-local static runs on the first call only, so repeated calls do
    // nothing more.
    static const bool installed = [] {
        QAccessible::installFactory(ReportViewFactory);
        return true;
    }();
    (void)installed;
}

void NotifyReportSelection(ReportView* view, const report::ReportViewModel& model)
{
    // With no assistive technology listening, the offsets are not even computed.
    if (!QAccessible::isActive())
        return;
    const report::TextOffsets& offsets = model.Offsets();
    const auto caret = int(offsets.OffsetOf(model.CaretSpot()));
    QAccessibleTextSelectionEvent selection(view, int(offsets.OffsetOf(model.SelectionStart())),
                                            int(offsets.OffsetOf(model.SelectionEnd())));
    // The selection event would otherwise take the selection's end as the caret, which is wrong
    // when the text was selected backwards and the caret stands at the start.
    selection.setCursorPosition(caret);
    QAccessible::updateAccessibility(&selection);
    QAccessibleTextCursorEvent cursor(view, caret);
    QAccessible::updateAccessibility(&cursor);
}

void NotifyReportTextChanged(ReportView* view)
{
    if (!QAccessible::isActive())
        return;
    // The event carries no range or text, so a listener has to read the text again through the
    // interface.
    QAccessibleEvent event(view, QAccessible::TextUpdated);
    QAccessible::updateAccessibility(&event);
}

ReportViewAccessible::ReportViewAccessible(ReportView* view) : QAccessibleWidget(view, QAccessible::EditableText) {}

ReportView* ReportViewAccessible::View() const { return static_cast<ReportView*>(widget()); }

void* ReportViewAccessible::interface_cast(QAccessible::InterfaceType type)
{
    // The class has two bases, and a void pointer keeps no type. The cast picks the address of the
    // text interface; a bare "this" would point at the other base.
    if (type == QAccessible::TextInterface)
        return static_cast<QAccessibleTextInterface*>(this);
    return QAccessibleWidget::interface_cast(type);
}

QAccessible::State ReportViewAccessible::state() const
{
    QAccessible::State state = QAccessibleWidget::state();
    // The role given in the constructor is EditableText, so the state has to say that the text
    // cannot be edited.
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
    // The model holds at most one selection, so only index 0 can answer; otherwise both offsets
    // stay 0.
    const report::ReportViewModel& model = View()->Model();
    if (selectionIndex != 0 || !model.HasSelection())
        return;
    *startOffset = int(model.Offsets().OffsetOf(model.SelectionStart()));
    *endOffset = int(model.Offsets().OffsetOf(model.SelectionEnd()));
}

int ReportViewAccessible::selectionCount() const { return View()->Model().HasSelection() ? 1 : 0; }

// There is one selection, so adding one replaces it.
void ReportViewAccessible::addSelection(int startOffset, int endOffset) { setSelection(0, startOffset, endOffset); }

void ReportViewAccessible::removeSelection(int selectionIndex)
{
    // Both ends collapse onto the caret, which stays where it is.
    if (selectionIndex == 0)
        View()->SetSpots(View()->Model().CaretSpot(), View()->Model().CaretSpot());
}

void ReportViewAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    if (selectionIndex != 0)
        return;
    const report::TextOffsets& offsets = View()->Model().Offsets();
    // The start becomes the anchor and the end the caret. Negative offsets are raised to 0 first,
    // because the unsigned cast would turn -1 into a huge offset.
    View()->SetSpots(offsets.SpotAt(std::uint64_t(std::max(0, startOffset))),
                     offsets.SpotAt(std::uint64_t(std::max(0, endOffset))));
}

int ReportViewAccessible::cursorPosition() const
{
    return int(View()->Model().Offsets().OffsetOf(View()->Model().CaretSpot()));
}

void ReportViewAccessible::setCursorPosition(int position)
{
    const auto spot = View()->Model().Offsets().SpotAt(std::uint64_t(std::max(0, position)));
    View()->SetSpots(spot, spot);
}

int ReportViewAccessible::characterCount() const
{
    // The interface counts in int, so a longer text is reported as INT_MAX units.
    return int(std::min<std::uint64_t>(View()->Model().Offsets().Length(), INT_MAX));
}

QString ReportViewAccessible::text(int startOffset, int endOffset) const
{
    const report::ReportViewModel& model = View()->Model();
    // The end is clamped to no less than the start, so a reversed range is empty: with 10 units, 8
    // to 3 becomes 8 to 8.
    startOffset = std::clamp(startOffset, 0, characterCount());
    endOffset = std::clamp(endOffset, startOffset, characterCount());
    if (startOffset == endOffset)
        return {};
    const auto start = model.Offsets().SpotAt(std::uint64_t(startOffset));
    const auto end = model.Offsets().SpotAt(std::uint64_t(endOffset));
    QString text = QString::fromStdU16String(model.TextBetween(start, end, u"\n"));
    // An end on a line feed takes it in.
    const qsizetype wanted = endOffset - startOffset;
    // Only a row that ends a line has a line feed after it, and one is added only when the text
    // came out shorter than the range asked for.
    if (text.size() < wanted && end.row < model.Rows().RowCount() && model.Offsets().EndsLine(end.row))
        text += QLatin1Char('\n');
    return text;
}

void ReportViewAccessible::RowAround(int offset, int* start, int* end) const
{
    // The offset becomes a spot, and unit 0 of that spot's row is turned back into an offset. The
    // end leaves out the line feed.
    const report::TextOffsets& offsets = View()->Model().Offsets();
    const auto spot = offsets.SpotAt(std::uint64_t(std::max(0, offset)));
    *start = int(offsets.OffsetOf({spot.row, 0}));
    *end = *start + int(offsets.RowUnits(spot.row));
}

QString ReportViewAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                           int* endOffset) const
{
    const int count = characterCount();
    *startOffset = *endOffset = -1;
    // An offset equal to the count is accepted, since the caret can stand behind the last
    // character. A failed query leaves both offsets at -1, which the two methods below rely on.
    if (offset < 0 || offset > count || count == 0)
        return {};
    if (boundaryType == QAccessible::NoBoundary) {
        *startOffset = 0;
        *endOffset = count;
        return text(0, count);
    }
    // Behind the last character the last one is given: with 5 units, offset 5 yields 4 to 5.
    if (boundaryType == QAccessible::CharBoundary) {
        *startOffset = std::min(offset, count - 1);
        *endOffset = *startOffset + 1;
        return text(*startOffset, *endOffset);
    }
    // Lines, paragraphs and sentences are the row; words are found within it.
    int rowStart = 0;
    int rowEnd = 0;
    RowAround(offset, &rowStart, &rowEnd);
    // The last row has nothing after it to take in.
    const bool withEnd = rowEnd < count;
    if (boundaryType != QAccessible::WordBoundary) {
        *startOffset = rowStart;
        *endOffset = rowEnd + (withEnd ? 1 : 0);
        return text(*startOffset, *endOffset);
    }
    const QString row = text(rowStart, rowEnd);
    QTextBoundaryFinder words(QTextBoundaryFinder::Word, row);
    words.setPosition(std::clamp(offset - rowStart, 0, int(row.size())));
    // The finder moves as it is asked, so the start must be found before the end. In a row "ab cd"
    // that starts at 10, offset 14 is position 4: back to 3, on to 5, which gives 13 to 15, "cd".
    qsizetype from = words.isAtBoundary() ? words.position() : words.toPreviousBoundary();
    qsizetype to = words.toNextBoundary();
    // The finder answers -1 when no boundary lies that way, as in an empty row; the word then
    // reaches to the row's edge.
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
    // Covers both a failed query (-1) and a piece that starts the text (0).
    if (start <= 0) {
        *startOffset = *endOffset = -1;
        return {};
    }
    // The unit just before this piece belongs to the previous one.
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
    // Ends are exclusive, so the end is the next piece's first offset: in rows "ab" and "cd", the
    // line at 1 is 0 to 3, and the one after is asked for at 3.
    return textAtOffset(end, boundaryType, startOffset, endOffset);
}

QRect ReportViewAccessible::characterRect(int offset) const
{
    const ReportView* view = View();
    const QRect local = view->SpotRect(view->Model().Offsets().SpotAt(std::uint64_t(std::max(0, offset))));
    // SpotRect answers in viewport coordinates, while Qt expects screen ones; only the corner
    // needs mapping.
    return QRect(view->viewport()->mapToGlobal(local.topLeft()), local.size());
}

int ReportViewAccessible::offsetAtPoint(const QPoint& point) const
{
    const ReportView* view = View();
    const QPoint local = view->viewport()->mapFromGlobal(point);
    // Points on the scroll bars or the frame have no character.
    if (!view->viewport()->rect().contains(local))
        return -1;
    return int(view->Model().Offsets().OffsetOf(view->SpotAt(local)));
}

void ReportViewAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    // The range becomes the selection, and SetSpots brings it into view.
    setSelection(0, startIndex, endIndex);
}

QString ReportViewAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = offset;
    // No formatting is reported: the range is empty and so is the text.
    return {};
}
