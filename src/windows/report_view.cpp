/*
 * Shows a report line by line, decoding lines when they are needed and keeping those on the screen
 * in shown_. Positions in the selection are a line and a character of the decoded text, while
 * painting and hit tests use columns of the text with tabs expanded; the free functions convert
 * between the two. The vertical scroll bar counts lines and the horizontal one pixels.
 * UpdateMetrics has to run before anything that divides by the line height or character width. The
 * selection lies between anchor_ and cursor_, in either order.
 */
#include "windows/report_view.h"

#include <algorithm>
#include <cmath>

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>

namespace {

// Room between the frame and the text.
constexpr int Margin = 2;

// A tab moves to the next multiple of the width: with 8, column 3 goes to 8 and column 8 to 16.
// This must agree with ExpandTabs, or clicks and selections would drift from the text drawn.
qsizetype NextColumn(qsizetype column, QChar c, int tabWidth)
{
    return c == QLatin1Char('\t') ? (column / tabWidth + 1) * tabWidth : column + 1;
}

} // namespace

QString ExpandTabs(const QString& line, int tabWidth)
{
    if (!line.contains(QLatin1Char('\t')))
        return line;
    QString shown;
    shown.reserve(line.size() + tabWidth);
    for (const QChar c : line) {
        // The length so far is the current column, so a tab fills up to the next stop: with a
        // width of 4, "ab", a tab and "c" become "ab", two blanks and "c".
        if (c == QLatin1Char('\t'))
            shown.append(QString(tabWidth - shown.size() % tabWidth, QLatin1Char(' ')));
        else
            shown.append(c);
    }
    return shown;
}

qsizetype ColumnOfCharacter(const QString& line, qsizetype character, int tabWidth)
{
    // Characters past the end count as the end of the line.
    character = std::clamp<qsizetype>(character, 0, line.size());
    qsizetype column = 0;
    for (qsizetype i = 0; i < character; ++i)
        column = NextColumn(column, line[i], tabWidth);
    return column;
}

// The inverse of ColumnOfCharacter. A column inside a tab's blanks gives the character after the
// tab: for "a", a tab and "b" with a width of 4, column 2 gives character 2, the "b".
qsizetype CharacterOfColumn(const QString& line, qsizetype column, int tabWidth)
{
    qsizetype at = 0;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (at >= column)
            return i;
        at = NextColumn(at, line[i], tabWidth);
    }
    return line.size();
}

QString ReportView::lineAt(qsizetype index) const
{
    // A negative index would turn into a huge one in the unsigned cast.
    return index < 0 ? QString() : QString::fromStdU16String(text_.Line(std::size_t(index)));
}

QString ReportView::text() const
{
    QString text;
    text.reserve(qsizetype(text_.Bytes().size()));
    for (qsizetype i = 0; i < lineCount(); ++i) {
        text += lineAt(i);
        text += QLatin1Char('\n');
    }
    return text;
}

ReportView::ReportView(QWidget* parent) : QAbstractScrollArea(parent)
{
    // Bars that are always there keep the viewport's size independent of the text, so a change of
    // range never resizes it.
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    UpdateMetrics();
}

void ReportView::setReport(report::ReportText text)
{
    text_ = std::move(text);
    // The cache is keyed by line number, so lines of the old text would show up in the new one.
    shown_.clear();
    anchor_ = cursor_ = Position{};
    selecting_ = false;
    // Only an estimate: a character can take several bytes, while tabs can need more room than one
    // character. paintEvent widens it when a painted line proves wider.
    contentWidth_ = qreal(text_.LongestLineBytes()) * characterWidth_;
    UpdateScrollBars();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    viewport()->update();
}

// Decodes and expands a line on first use. The reference points into shown_, from which paintEvent
// drops lines that are off the screen, so it must not be kept from one event to the next.
const ReportView::ShownLine& ReportView::Line(qsizetype line) const
{
    auto found = shown_.find(line);
    if (found == shown_.end()) {
        QString decoded = lineAt(line);
        QString shown = ExpandTabs(decoded, TabWidth);
        found = shown_.emplace(line, ShownLine{std::move(decoded), std::move(shown)}).first;
    }
    return found->second;
}

qreal ReportView::ColumnX(const QString& shown, qsizetype column) const
{
    column = std::clamp<qsizetype>(column, 0, shown.size());
    // Measuring a very long line would cost time at every call, so its columns are taken as
    // equally wide. ColumnAt and PaintLine make the same choice, which keeps clicks, selection and
    // text together.
    if (shown.size() > LongLine)
        return qreal(column) * characterWidth_;
    return QFontMetricsF(font()).horizontalAdvance(shown.left(column));
}

qreal ReportView::ShownWidth(const QString& shown) const { return ColumnX(shown, shown.size()); }

qsizetype ReportView::ColumnAt(const QString& shown, qreal x) const
{
    if (x <= 0 || shown.isEmpty())
        return 0;
    if (shown.size() > LongLine)
        return std::clamp<qsizetype>(qsizetype(std::lround(x / characterWidth_)), 0, shown.size());
    // The last column that starts left of x, or the one after it when x is nearer to that.
    qsizetype low = 0;
    qsizetype high = shown.size();
    while (low < high) {
        // Rounds up so that the loop ends: with low 3 and high 4 the middle is 4, while rounding
        // down would give 3 and could leave low there forever.
        const qsizetype middle = (low + high + 1) / 2;
        if (ColumnX(shown, middle) <= x)
            low = middle;
        else
            high = middle - 1;
    }
    // Picks the nearer edge: with edges at 30 and 40, x of 36 goes to 40, and 35 stays at 30.
    if (low < shown.size() && x - ColumnX(shown, low) > ColumnX(shown, low + 1) - x)
        ++low;
    return low;
}

ReportView::Position ReportView::PositionAt(QPoint point) const
{
    if (lineCount() == 0)
        return {};
    // Division truncates towards zero, so a point just above the viewport would count as row 0; -1
    // makes it the line before the first one shown.
    const qsizetype row = point.y() < 0 ? -1 : point.y() / lineHeight_;
    // Points beyond the text fall on the first or last line, so a drag may leave the viewport.
    const qsizetype line = std::clamp<qsizetype>(verticalScrollBar()->value() + row, 0, lineCount() - 1);
    const ShownLine& shown = Line(line);
    // Undoes the offset that PaintLine and SelectionArea apply.
    const qreal x = point.x() + horizontalScrollBar()->value() - Margin;
    return {line, CharacterOfColumn(shown.decoded, ColumnAt(shown.shown, x), TabWidth)};
}

void ReportView::UpdateMetrics()
{
    const QFontMetricsF metrics(font());
    // Used as a divisor, so it is kept at 1 or more.
    characterWidth_ = std::max<qreal>(1, metrics.horizontalAdvance(QLatin1Char('0')));
    // One pixel more than the font asks for keeps underscores inside their line.
    lineHeight_ = int(std::ceil(metrics.lineSpacing())) + 1;
    ascent_ = int(std::ceil(metrics.ascent()));
}

void ReportView::UpdateScrollBars()
{
    // Even a viewport lower than one line counts as one row, so the page step never becomes 0.
    const int rows = std::max(1, viewport()->height() / lineHeight_);
    QScrollBar* vertical = verticalScrollBar();
    // The last line stops at the bottom: 100 lines with 30 rows give a maximum of 70.
    vertical->setRange(0, int(std::clamp<qsizetype>(lineCount() - rows, 0, INT_MAX)));
    vertical->setPageStep(rows);
    vertical->setSingleStep(1);
    QScrollBar* horizontal = horizontalScrollBar();
    // Capped while still floating point, since a value too large for int cannot be converted.
    const qreal width = std::min<qreal>(contentWidth_ + 2 * Margin, INT_MAX / 2);
    horizontal->setRange(0, std::max(0, int(std::ceil(width)) - viewport()->width()));
    horizontal->setPageStep(std::max(1, viewport()->width()));
    horizontal->setSingleStep(std::max(1, int(std::ceil(characterWidth_))));
}

QRectF ReportView::SelectionArea(qsizetype line, int top) const
{
    const Position start = std::min(anchor_, cursor_);
    const Position end = std::max(anchor_, cursor_);
    if (!HasSelection() || line < start.line || line > end.line)
        return {};
    const ShownLine& text = Line(line);
    // Only the first and last selected lines are cut at a character; those between are taken
    // whole, from column 0 to their full expanded length.
    const qsizetype first = line == start.line ? ColumnOfCharacter(text.decoded, start.character, TabWidth) : 0;
    const qsizetype last =
        line == end.line ? ColumnOfCharacter(text.decoded, end.character, TabWidth) : text.shown.size();
    const qreal left = Margin - horizontalScrollBar()->value();
    // A selected line end shows as one selected blank.
    const qreal x1 = left + ColumnX(text.shown, first);
    // The extra blank also keeps an empty line inside the selection visible.
    const qreal x2 = left + ColumnX(text.shown, last) + (line < end.line ? characterWidth_ : 0);
    return QRectF(x1, top, x2 - x1, lineHeight_);
}

qreal ReportView::PaintLine(QPainter& painter, qsizetype line, int top, const QRectF& selection)
{
    const QString& shown = Line(line).shown;
    // A long line is cut to what the viewport shows, a little more on either side.
    qsizetype from = 0;
    QString part = shown;
    if (shown.size() > LongLine) {
        // Example: scrolled by 800 pixels, with characters of 8 and a viewport of 400, the part
        // starts at column 98 and has 54 columns, around the 50 that fit.
        from = std::max<qsizetype>(0, qsizetype(horizontalScrollBar()->value() / characterWidth_) - 2);
        part = shown.mid(from, qsizetype(viewport()->width() / characterWidth_) + 4);
    }
    // drawText places the baseline, hence the ascent. The origin moves right by the columns cut
    // off, so the part lands where the whole line would have put it.
    const QPointF origin(Margin - horizontalScrollBar()->value() + ColumnX(shown, from), top + ascent_);
    painter.drawText(origin, part);
    if (!selection.isEmpty()) {
        painter.save();
        // The same text is drawn again at the same origin, clipped to the selection, so the glyphs
        // keep their exact places and only their colour changes.
        painter.setClipRect(selection, Qt::IntersectClip);
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(origin, part);
        painter.restore();
    }
    return ShownWidth(shown);
}

void ReportView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::Text));
    const qsizetype first = verticalScrollBar()->value();
    // One row more than fits whole, for the line cut off at the bottom edge.
    const qsizetype rows = std::min<qsizetype>(lineCount() - first, viewport()->height() / lineHeight_ + 1);
    // Every selection behind all text, so no line covers the descenders of the one above.
    std::vector<QRectF> selection(std::size_t(std::max<qsizetype>(rows, 0)));
    for (qsizetype row = 0; row < rows; ++row) {
        selection[std::size_t(row)] = SelectionArea(first + row, int(row) * lineHeight_);
        painter.fillRect(selection[std::size_t(row)], palette().brush(QPalette::Highlight));
    }
    qreal widest = 0;
    for (qsizetype row = 0; row < rows; ++row)
        widest = std::max(widest, PaintLine(painter, first + row, int(row) * lineHeight_, selection[std::size_t(row)]));
    // Trimmed after painting, when no reference into the cache is in use any more; this holds it
    // to about one screen of lines.
    std::erase_if(shown_, [&](const auto& entry) { return entry.first < first || entry.first >= first + rows; });
    // The width only grows here, so the update of the scroll bars settles instead of repeating
    // with every paint.
    if (widest > contentWidth_) {
        contentWidth_ = widest;
        UpdateScrollBars();
    }
}

void ReportView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
}

void ReportView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // The metrics come first, as the width and the ranges are computed from them. The width
        // starts again from the estimate, since widths painted in the old font no longer apply.
        // Cached lines hold only text and stay valid.
        UpdateMetrics();
        contentWidth_ = qreal(text_.LongestLineBytes()) * characterWidth_;
        UpdateScrollBars();
        viewport()->update();
    }
}

// The whole viewport is painted anew from the scroll bars' values, so the distances are not
// needed.
void ReportView::scrollContentsBy(int, int) { viewport()->update(); }

void ReportView::keyPressEvent(QKeyEvent* event)
{
    if (event->matches(QKeySequence::Copy)) {
        copy();
        return;
    }
    if (event->matches(QKeySequence::SelectAll)) {
        selectAll();
        return;
    }
    // The keys move the scroll bars and leave the selection as it is.
    QScrollBar* vertical = verticalScrollBar();
    QScrollBar* horizontal = horizontalScrollBar();
    const bool control = event->modifiers() & Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Up: vertical->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Down: vertical->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    case Qt::Key_PageUp: vertical->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: vertical->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_Left: horizontal->triggerAction(QAbstractSlider::SliderSingleStepSub); break;
    case Qt::Key_Right: horizontal->triggerAction(QAbstractSlider::SliderSingleStepAdd); break;
    // Home goes to the left edge, and with Ctrl also to the top. Ctrl+End goes to the bottom and
    // leaves the horizontal position alone.
    case Qt::Key_Home:
        horizontal->setValue(0);
        if (control)
            vertical->setValue(0);
        break;
    case Qt::Key_End:
        if (control)
            vertical->setValue(vertical->maximum());
        else
            horizontal->setValue(horizontal->maximum());
        break;
    // Returns before accept, so the base class decides about keys not handled here.
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
}

void ReportView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    cursor_ = PositionAt(event->position().toPoint());
    // With Shift the anchor stays, so the click extends the selection from where it began.
    if (!(event->modifiers() & Qt::ShiftModifier))
        anchor_ = cursor_;
    selecting_ = true;
    viewport()->update();
}

void ReportView::mouseMoveEvent(QMouseEvent* event)
{
    if (!selecting_)
        return;
    const QPoint point = event->position().toPoint();
    // Dragging past an edge scrolls that way.
    if (point.y() < 0)
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (point.y() >= viewport()->height())
        verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    if (point.x() < 0)
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (point.x() >= viewport()->width())
        horizontalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    // Taken after the scrolling, because PositionAt reads the scroll bars; the selection then
    // reaches the line just brought into view.
    cursor_ = PositionAt(point);
    viewport()->update();
}

void ReportView::mouseReleaseEvent(QMouseEvent* event)
{
    // Ends the drag only; the selection stays.
    if (event->button() == Qt::LeftButton)
        selecting_ = false;
    else
        QAbstractScrollArea::mouseReleaseEvent(event);
}

void ReportView::selectAll()
{
    // Without lines, the index of the last one would be -1.
    if (lineCount() == 0)
        return;
    anchor_ = Position{};
    cursor_ = Position{lineCount() - 1, lineAt(lineCount() - 1).size()};
    viewport()->update();
}

QString ReportView::selectedText() const
{
    if (!HasSelection())
        return {};
    const Position start = std::min(anchor_, cursor_);
    const Position end = std::max(anchor_, cursor_);
    QString selected;
    for (qsizetype line = start.line; line <= end.line; ++line) {
        // Reads the decoded line, so tabs are copied as tabs and not as blanks. It goes past the
        // cache, which a large selection would otherwise fill.
        const QString text = lineAt(line);
        const qsizetype from = line == start.line ? std::min(start.character, text.size()) : 0;
        const qsizetype to = line == end.line ? std::min(end.character, text.size()) : text.size();
        // From character 1 of "abc" to character 1 of "de" on the next line gives "bc", a line
        // feed and "d".
        selected += QStringView(text).sliced(from, std::max<qsizetype>(0, to - from));
        if (line < end.line)
            selected += QLatin1Char('\n');
    }
    return selected;
}

void ReportView::copy() const
{
    // Without a selection the clipboard is left as it was.
    if (HasSelection())
        QGuiApplication::clipboard()->setText(selectedText());
}
