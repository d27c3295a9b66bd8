/*
 * Shows a report as a scrolling text with caret, selection and margin, and passes keys and mouse
 * to the model. The model holds the text, the caret and the work still to do, while the view holds
 * the scroll position and the painted rows. Input changes the model, then Shown scrolls to the
 * sight the model asks for, repaints and notifies accessibility. Loading and searching run in
 * short slices from a zero timer, and AfterWork brings the screen up to date after each. The
 * vertical bar counts rows, the horizontal one pixels.
 */
#include "windows/qt/report_view.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <QHelpEvent>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include "report/line_look.h"

#include "windows/qt/report_margin.h"
#include "windows/qt/report_view_accessible.h"

using report::MessageKind;
using report::ReportViewModel;

namespace {

// Room between the frame or the margin and the text.
constexpr int Margin = 2;

// Control changes only Home and End; a key without a move gives nullopt, which leaves it to the
// base class.
std::optional<ReportViewModel::Move> MoveOfKey(int key, bool control)
{
    using Move = ReportViewModel::Move;
    switch (key) {
    case Qt::Key_Up: return Move::Up;
    case Qt::Key_Down: return Move::Down;
    case Qt::Key_PageUp: return Move::PageUp;
    case Qt::Key_PageDown: return Move::PageDown;
    case Qt::Key_Left: return Move::Left;
    case Qt::Key_Right: return Move::Right;
    case Qt::Key_Home: return control ? Move::TextStart : Move::RowStart;
    case Qt::Key_End: return control ? Move::TextEnd : Move::RowEnd;
    }
    return std::nullopt;
}

} // namespace

// Mixed from the palette's base colour, so the tint follows the theme.
QColor MessageTint(const QPalette& palette, MessageKind kind)
{
    return ColourOf(report::MessageTint(RgbOf(palette.color(QPalette::Base)), kind));
}

ReportView::ReportView(QWidget* parent) : QAbstractScrollArea(parent)
{
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setCursor(Qt::IBeamCursor);
    InstallReportViewAccessibility();
    CreateActions();
    rows_.SetFont(font());
    // actionTriggered comes from the user's scrolling and not from setValue, so the view's own
    // scrolling keeps the caret centred.
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] { centreCaret_ = false; });
    // With interval 0 the timer fires when the event loop has handled its pending events, so input
    // gets its turn between slices.
    work_ = new QTimer(this);
    work_->setInterval(0);
    connect(work_, &QTimer::timeout, this, [this] { Work(WorkTime); });
}

void ReportView::SetReport(report::ReportText text)
{
    // The slices belonged to the text about to be replaced.
    work_->stop();
    model_.SetText(std::move(text));
    ResetView();
}

void ReportView::Load(std::unique_ptr<report::ReportLoad> load)
{
    // The first slice runs at once, so a short report can be there at the first paint. ResetView
    // comes before AfterWork, which would otherwise scroll and measure with the old report's rows.
    const ReportViewModel::WorkDone done = model_.Load(std::move(load), FirstWorkTime);
    ResetView();
    paused_ = false;
    AfterWork(done);
}

void ReportView::ResetView()
{
    // Keeps the unchecking from emitting toggled while the view is being reset.
    QSignalBlocker blocker(messagesOnly_);
    messagesOnly_->setChecked(false);
    selecting_ = false;
    centreCaret_ = false;
    ResetShownRows();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    NotifyReportTextChanged(this);
}

void ReportView::WhenIndexed(std::function<bool()> attempt)
{
    model_.WhenIndexed(std::move(attempt));
    Shown();
}

void ReportView::Work(std::chrono::milliseconds time) { AfterWork(model_.Work(time)); }

// The order matters: the scroll bars learn of new rows first, because setValue is clamped to their
// range and a sight among the new rows would be cut short. The timer is settled last, after
// listeners of FindDone may have given the model more work or ended it.
void ReportView::AfterWork(const ReportViewModel::WorkDone& done)
{
    if (done.grown) {
        // Bytes times the character width is a first estimate, 960 pixels for 120 bytes at 8;
        // PaintRow widens it where a row measures more.
        contentWidth_ = std::max(contentWidth_, qreal(Rows().LongestRowBytes()) * rows_.CharacterWidth());
        UpdateScrollBars();
    }
    if (done.ChangesScreen(std::size_t(verticalScrollBar()->value()), PageRows()))
        viewport()->update();
    if (done.loadEnded)
        NotifyReportTextChanged(this);
    if (ScrollToSight()) {
        viewport()->update();
        NotifyReportSelection(this, model_);
    }
    if (done.found)
        emit FindDone(*done.found);
    if (!model_.Working())
        work_->stop();
    else if (!paused_ && !work_->isActive())
        work_->start();
}

void ReportView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    // Takes up the work hideEvent left off.
    paused_ = false;
    if (model_.Working())
        work_->start();
}

void ReportView::hideEvent(QHideEvent* event)
{
    QAbstractScrollArea::hideEvent(event);
    // A closed window does no work; a load goes on when it shows again. The
    // window system's own hiding (a window minimised, an unmapped frame) stops nothing.
    if (event->spontaneous())
        return;
    // Also keeps AfterWork from starting the timer again while the view is hidden.
    paused_ = true;
    work_->stop();
    StopFind();
}

void ReportView::ResetShownRows()
{
    rows_.Clear();
    // The one place where the width can shrink; elsewhere it only grows, so the bar doesn't jump
    // while scrolling.
    contentWidth_ = qreal(Rows().LongestRowBytes()) * rows_.CharacterWidth();
    UpdateScrollBars();
    viewport()->update();
}

void ReportView::Shown()
{
    ScrollToSight();
    viewport()->update();
    NotifyReportSelection(this, model_);
}

bool ReportView::ScrollToSight() { return ScrollTo(model_.TakeSight()); }

// Brings the caret's row into sight first, then the spot's column. Returns false only when there
// is no sight to go to, which tells AfterWork that nothing needs repainting.
bool ReportView::ScrollTo(ReportViewModel::Sight sight)
{
    if (sight == ReportViewModel::Sight::None)
        return false;
    QScrollBar* vertical = verticalScrollBar();
    // Scroll bars hold an int, so a row number beyond it is capped.
    vertical->setValue(int(std::min<std::size_t>(
        report::TopRowFor(sight, std::size_t(vertical->value()), PageRows(), Rows().RowCount(),
                          model_.CaretSpot().row),
        INT_MAX)));
    // An empty report has no row to measure, so the horizontal part is skipped.
    const Spot spot = model_.SightSpot(sight);
    if (spot.row >= Rows().RowCount())
        return true;
    QScrollBar* horizontal = horizontalScrollBar();
    const qreal room = viewport()->width() - TextLeft() - Margin;
    const double left = report::LeftFor(sight, horizontal->value(), room, rows_.UnitX(rows_.At(spot.row), spot.unit),
                                        rows_.CharacterWidth());
    horizontal->setValue(int(std::ceil(left)));
    return true;
}

// Counts whole rows only, 10 for a height of 205 and rows of 20, and at least 1 so that paging
// still moves in a tiny window.
std::size_t ReportView::PageRows() const { return std::size_t(std::max(1, viewport()->height() / rows_.LineHeight())); }

int ReportView::GutterWidth() const
{
    // PaintReportMargin relies on this layout: the numbers' column first, then a square for the
    // mark.
    const int numbers = int(std::ceil(rows_.CharacterWidth() * qreal(model_.NumberCharacters())));
    return (model_.HasMarks() ? rows_.LineHeight() : 0) + numbers;
}

int ReportView::TextLeft() const { return GutterWidth() + Margin; }

ReportView::Spot ReportView::SpotAt(QPoint point) const
{
    if (Rows().RowCount() == 0)
        return {};
    // Division rounds towards zero, so a point at -5 would land on row 0; -1 makes a drag above
    // the top reach the row before.
    const qsizetype onScreen = point.y() < 0 ? -1 : point.y() / rows_.LineHeight();
    // A point below the last row counts as on it.
    const std::size_t row = std::size_t(
        std::clamp<qsizetype>(verticalScrollBar()->value() + onScreen, 0, qsizetype(Rows().RowCount()) - 1));
    return {row, rows_.UnitAt(rows_.At(row), point.x() + horizontalScrollBar()->value() - TextLeft())};
}

QRect ReportView::SpotRect(Spot spot) const
{
    if (spot.row >= Rows().RowCount())
        return {};
    // The result may lie outside the viewport, with negative coordinates for a spot scrolled off
    // to the left or top.
    const int x = int(TextLeft() - horizontalScrollBar()->value() + rows_.UnitX(rows_.At(spot.row), spot.unit));
    const int y = int((qsizetype(spot.row) - verticalScrollBar()->value()) * rows_.LineHeight());
    return QRect(x, y, int(std::ceil(rows_.CharacterWidth())), rows_.LineHeight());
}

void ReportView::UpdateScrollBars()
{
    const auto rows = int(PageRows());
    QScrollBar* vertical = verticalScrollBar();
    // The last value puts the last row at the bottom: 100 rows with 10 on a page give 0 to 90.
    vertical->setRange(0, int(std::clamp<qsizetype>(qsizetype(Rows().RowCount()) - rows, 0, INT_MAX)));
    vertical->setPageStep(rows);
    vertical->setSingleStep(1);
    QScrollBar* horizontal = horizontalScrollBar();
    // Capped well below the int limit, so rounding up and converting can't overflow.
    const qreal width = std::min<qreal>(contentWidth_ + TextLeft() + Margin, INT_MAX / 2);
    horizontal->setRange(0, std::max(0, int(std::ceil(width)) - viewport()->width()));
    horizontal->setPageStep(std::max(1, viewport()->width()));
    horizontal->setSingleStep(std::max(1, int(std::ceil(rows_.CharacterWidth()))));
}

// A selection that runs over the line's end is one character wider, so a selected empty line still
// shows. A row without selection gives an empty rectangle, which paints nothing.
QRectF ReportView::SelectionArea(std::size_t row, int top) const
{
    const auto selected = model_.SelectedInRow(row);
    if (!selected)
        return {};
    const PaintedRows::Row& shown = rows_.At(row);
    const qreal left = TextLeft() - horizontalScrollBar()->value();
    const qreal x1 = left + rows_.UnitX(shown, selected->from);
    const qreal x2 = left + rows_.UnitX(shown, selected->to) + (selected->lineEnd ? rows_.CharacterWidth() : 0);
    return QRectF(x1, top, x2 - x1, rows_.LineHeight());
}

// The row's text, drawn again over its selection in the highlight's colour.
void ReportView::PaintRow(QPainter& painter, std::size_t row, int top, const QRectF& selection)
{
    const QString& text = rows_.At(row).shown;
    // A long row is cut to what the viewport shows, a little more on either side.
    qsizetype from = 0;
    QString part = text;
    if (text.size() > PaintedRows::LongRow) {
        // Scrolled by 800 at 8 pixels a character, drawing starts at column 98; a viewport of 400
        // takes 54 columns. The origin below moves right by the columns left out.
        from = std::max<qsizetype>(0, qsizetype(horizontalScrollBar()->value() / rows_.CharacterWidth()) - 2);
        part = text.mid(from, qsizetype(viewport()->width() / rows_.CharacterWidth()) + 4);
    }
    const QPointF origin(TextLeft() - horizontalScrollBar()->value() + rows_.ColumnX(text, from), top + rows_.Ascent());
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(origin, part);
    if (!selection.isEmpty()) {
        painter.save();
        // Intersecting keeps the text area's clip in force as well.
        painter.setClipRect(selection, Qt::IntersectClip);
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(origin, part);
        painter.restore();
    }
    // paintEvent compares this width with the one it started from and updates the scroll bars.
    contentWidth_ = std::max(contentWidth_, rows_.ColumnX(text, text.size()));
}

// Paints in layers: tints and selections, text, caret, then the margin. The margin comes last and
// fills its own background, and rows are dropped from the cache only when nothing needs them any
// more.
void ReportView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const std::size_t first = std::size_t(verticalScrollBar()->value());
    // One row more than a page covers the row cut off at the bottom; a position past the end
    // paints none.
    const std::size_t rows = first < Rows().RowCount() ? std::min(Rows().RowCount() - first, PageRows() + 1) : 0;
    const int gutter = GutterWidth();
    const QRect textArea(gutter, 0, viewport()->width() - gutter, viewport()->height());
    painter.setClipRect(textArea);
    const qreal widest = contentWidth_;
    // Every background behind all text, so no line covers the descenders of the one above.
    std::vector<QRectF> selection(rows);
    for (std::size_t row = 0; row < rows; ++row) {
        const int top = int(row) * rows_.LineHeight();
        if (const MessageKind kind = rows_.At(first + row).kind; kind != MessageKind::None)
            painter.fillRect(QRect(gutter, top, textArea.width(), rows_.LineHeight()), MessageTint(palette(), kind));
        selection[row] = SelectionArea(first + row, top);
        painter.fillRect(selection[row], palette().brush(QPalette::Highlight));
    }
    for (std::size_t row = 0; row < rows; ++row)
        PaintRow(painter, first + row, int(row) * rows_.LineHeight(), selection[row]);
    // The caret, where the keys move it from.
    const Spot caret = model_.CaretSpot();
    if (hasFocus() && caret.row >= first && caret.row < first + rows) {
        const QRect place = SpotRect(caret);
        painter.fillRect(QRect(place.left(), place.top(), 1, place.height()), palette().color(QPalette::Text));
    }
    if (gutter > 0) {
        // The clip shut the margin out until now.
        painter.setClipping(false);
        painter.fillRect(QRect(0, 0, gutter, viewport()->height()), palette().color(QPalette::Window));
        const int numbers = gutter - (model_.HasMarks() ? rows_.LineHeight() : 0);
        for (std::size_t row = 0; row < rows; ++row)
            PaintReportMargin(painter, palette(), rows_, rows_.At(first + row), int(row) * rows_.LineHeight(), numbers);
    }
    rows_.KeepOnly(first, rows);
    // Left until the painting is over, because a new range may move the bars and ask for another
    // paint.
    if (contentWidth_ > widest)
        UpdateScrollBars();
}

void ReportView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The new range has to be set before scrolling to the caret, which is clamped to it.
    UpdateScrollBars();
    if (centreCaret_)
        ScrollTo(ReportViewModel::Sight::Centre);
}

void ReportView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        // Widths measured in the old font are void, so the rows go and the content width is
        // estimated anew.
        rows_.SetFont(font());
        ResetShownRows();
    } else if (event->type() == QEvent::PaletteChange) {
        viewport()->update();
    }
}

// The whole viewport is painted again instead of shifting its pixels, since the margin stays put
// when the text moves sideways.
void ReportView::scrollContentsBy(int, int) { viewport()->update(); }

void ReportView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    // The caret is painted only with the focus, so gaining or losing it needs a repaint.
    viewport()->update();
}

void ReportView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

bool ReportView::viewportEvent(QEvent* event)
{
    // Turning the wheel ends the centring, so a later resize doesn't pull the view back to the
    // caret; the event still goes on to scroll.
    if (event->type() == QEvent::Wheel)
        centreCaret_ = false;
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        const bool inMargin = help->pos().x() < GutterWidth() && Rows().RowCount() > 0;
        // A piece above 0 is a continuation of a cut line, whose hook the tip explains.
        if (inMargin && rows_.At(SpotAt(help->pos()).row).row.piece > 0) {
            QToolTip::showText(help->globalPos(),
                               QStringLiteral("Dalszy ciąg długiego wiersza, podzielonego do wyświetlenia"), viewport());
            return true;
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

void ReportView::keyPressEvent(QKeyEvent* event)
{
    const std::optional<ReportViewModel::Move> move =
        MoveOfKey(event->key(), event->modifiers() & Qt::ControlModifier);
    if (!move) {
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    // Taken even when the caret can't move, so an arrow key at the text's end doesn't go on to the
    // parent.
    event->accept();
    centreCaret_ = false;
    if (model_.MoveCaret(*move, event->modifiers() & Qt::ShiftModifier, PageRows()))
        Shown();
}

void ReportView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    centreCaret_ = false;
    setFocus(Qt::MouseFocusReason);
    model_.PressAt(SpotAt(event->position().toPoint()), event->modifiers() & Qt::ShiftModifier);
    // Lets mouseMoveEvent extend the selection until the left button is released.
    selecting_ = true;
    Shown();
}

void ReportView::mouseMoveEvent(QMouseEvent* event)
{
    // Moves without a left press in the text change nothing.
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
    // Read after the scrolling, so the spot matches the rows now under the pointer. Each move
    // event scrolls one step at most per direction.
    model_.DragTo(SpotAt(point));
    Shown();
}

void ReportView::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        selecting_ = false;
    else
        QAbstractScrollArea::mouseReleaseEvent(event);
}
