#include "windows/qt/report_view.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include <QAccessible>
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTimer>
#include <QToolTip>

#include "report/line_look.h"
#include "report/tab_columns.h"

#include "windows/qt/report_view_accessible.h"

using report::MessageKind;
using report::ReportViewModel;

namespace {

// Room between the frame or the margin and the text.
constexpr int Margin = 2;
// Rows longer than this many columns are measured as fixed pitch and painted only where they show.
constexpr qsizetype LongRow = 1000;
// The work on a report is done between the window's events, a slice of a few
// milliseconds at a time, so input and painting wait no longer than that. The
// first slice runs at once, so a small report shows, and a search in it
// ends, before the call returns.
constexpr std::chrono::milliseconds WorkTime{8};
constexpr std::chrono::milliseconds FirstWorkTime{20};

QString FromUtf16(const std::u16string& text) { return QString::fromStdU16String(text); }

std::u16string_view Utf16(const QString& text)
{
    return {reinterpret_cast<const char16_t*>(text.utf16()), std::size_t(text.size())};
}

QColor ColourOf(report::Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

report::Rgb RgbOf(const QColor& colour)
{
    return {std::uint8_t(colour.red()), std::uint8_t(colour.green()), std::uint8_t(colour.blue())};
}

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
    UpdateMetrics();
    for (QScrollBar* bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] { centreCaret_ = false; });
    work_ = new QTimer(this);
    work_->setInterval(0);
    connect(work_, &QTimer::timeout, this, [this] { Work(WorkTime); });
}

void ReportView::CreateActions()
{
    copy_ = AddAction("CopyText", QStringLiteral("Kopiuj"), QKeySequence::Copy, Qt::WidgetShortcut);
    connect(copy_, &QAction::triggered, this, &ReportView::Copy);
    selectAll_ = AddAction("SelectAllText", QStringLiteral("Zaznacz wszystko"), QKeySequence::SelectAll,
                           Qt::WidgetShortcut);
    connect(selectAll_, &QAction::triggered, this, &ReportView::SelectAll);
    nextMessage_ = AddAction("NextMessage", QStringLiteral("Następny komunikat"), QKeySequence(Qt::Key_F8),
                             Qt::WindowShortcut);
    connect(nextMessage_, &QAction::triggered, this, &ReportView::GoToNextMessage);
    previousMessage_ = AddAction("PreviousMessage", QStringLiteral("Poprzedni komunikat"),
                                 QKeySequence(Qt::SHIFT | Qt::Key_F8), Qt::WindowShortcut);
    connect(previousMessage_, &QAction::triggered, this, &ReportView::GoToPreviousMessage);
    find_ = AddAction("FindText", QStringLiteral("Szukaj..."), QKeySequence::Find, Qt::WindowShortcut);
    connect(find_, &QAction::triggered, this, &ReportView::FindRequested);
    messagesOnly_ = AddAction("MessagesOnly", QStringLiteral("Tylko komunikaty"), {}, Qt::WidgetShortcut);
    messagesOnly_->setCheckable(true);
    connect(messagesOnly_, &QAction::toggled, this, &ReportView::SetMessagesOnly);
}

QAction* ReportView::AddAction(const char* name, const QString& caption, const QKeySequence& keys,
                               Qt::ShortcutContext context)
{
    auto* action = new QAction(caption, this);
    action->setObjectName(QLatin1String(name));
    action->setShortcut(keys);
    action->setShortcutContext(context);
    addAction(action);
    return action;
}

QString ReportView::LineAt(qsizetype line) const
{
    return line < 0 ? QString() : FromUtf16(Report().Line(std::size_t(line)));
}

QString ReportView::Text() const
{
    QString text;
    for (qsizetype i = 0; i < LineCount(); ++i)
        text += LineAt(i) + QLatin1Char('\n');
    return text;
}

void ReportView::SetReport(report::ReportText text)
{
    work_->stop();
    model_.SetText(std::move(text));
    ResetView();
}

void ReportView::Load(std::unique_ptr<report::ReportLoad> load)
{
    const ReportViewModel::WorkDone done = model_.Load(std::move(load), FirstWorkTime);
    ResetView();
    paused_ = false;
    AfterWork(done);
}

void ReportView::ResetView()
{
    QSignalBlocker blocker(messagesOnly_);
    messagesOnly_->setChecked(false);
    selecting_ = false;
    centreCaret_ = false;
    ResetShownRows();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    gutterWidth_ = GutterWidth();
    NotifyTextChanged();
}

void ReportView::WhenIndexed(std::function<bool()> attempt)
{
    model_.WhenIndexed(std::move(attempt));
    Shown();
}

void ReportView::Work(std::chrono::milliseconds time) { AfterWork(model_.Work(time)); }

void ReportView::AfterWork(const ReportViewModel::WorkDone& done)
{
    if (done.grown) {
        contentWidth_ = std::max(contentWidth_, qreal(Rows().LongestRowBytes()) * characterWidth_);
        UpdateScrollBars();
        // Rows below the screen change nothing on it, but the margin widens with the line numbers.
        if (done.rowsBefore <= std::size_t(verticalScrollBar()->value()) + PageRows() + 1 ||
            GutterWidth() != gutterWidth_)
            viewport()->update();
        gutterWidth_ = GutterWidth();
    }
    if (done.loadEnded)
        NotifyTextChanged();
    if (ScrollToSight()) {
        viewport()->update();
        NotifySelection();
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
    paused_ = true;
    work_->stop();
    StopFind();
}

void ReportView::ResetShownRows()
{
    shown_.clear();
    contentWidth_ = qreal(Rows().LongestRowBytes()) * characterWidth_;
    UpdateScrollBars();
    viewport()->update();
}

void ReportView::SetMessagesOnly(bool messagesOnly)
{
    if (messagesOnly == MessagesOnly())
        return;
    model_.SetMessagesOnly(messagesOnly);
    messagesOnly_->setChecked(messagesOnly);
    ResetShownRows();
    NotifyTextChanged();
    Shown();
}

void ReportView::SelectAll()
{
    model_.SelectAll();
    Shown();
}

QString ReportView::SelectedText() const { return FromUtf16(model_.SelectedText(u"\n")); }

void ReportView::Copy() const
{
    if (model_.CanCopy())
        QGuiApplication::clipboard()->setText(SelectedText());
}

void ReportView::SelectLine(std::size_t line)
{
    model_.SelectLine(line);
    horizontalScrollBar()->setValue(0);
    Shown();
    // Until the window has its size, and until the user scrolls.
    centreCaret_ = true;
}

bool ReportView::GoToNextMessage()
{
    const bool moved = model_.GoToNextMessage();
    Shown();
    return moved;
}

bool ReportView::GoToPreviousMessage()
{
    const bool moved = model_.GoToPreviousMessage();
    Shown();
    return moved;
}

bool ReportView::Find(const QString& text, bool forward)
{
    const bool found = model_.Find(Utf16(text), forward);
    Shown();
    return found;
}

void ReportView::StartFind(const QString& text, bool forward)
{
    paused_ = false;
    AfterWork(model_.StartFind(Utf16(text), forward, FirstWorkTime));
}

void ReportView::SetSpots(Spot anchor, Spot caret)
{
    model_.SetSelection(anchor, caret);
    Shown();
}

void ReportView::Shown()
{
    ScrollToSight();
    viewport()->update();
    NotifySelection();
}

bool ReportView::ScrollToSight() { return ScrollTo(model_.TakeSight()); }

bool ReportView::ScrollTo(ReportViewModel::Sight sight)
{
    if (sight == ReportViewModel::Sight::None)
        return false;
    QScrollBar* vertical = verticalScrollBar();
    vertical->setValue(int(std::min<std::size_t>(
        report::TopRowFor(sight, std::size_t(vertical->value()), PageRows(), Rows().RowCount(),
                          model_.CaretSpot().row),
        INT_MAX)));
    const Spot spot = model_.SightSpot(sight);
    if (spot.row >= Rows().RowCount())
        return true;
    QScrollBar* horizontal = horizontalScrollBar();
    const qreal room = viewport()->width() - TextLeft() - Margin;
    const double left = report::LeftFor(sight, horizontal->value(), room, UnitX(Row(spot.row), spot.unit),
                                        characterWidth_);
    horizontal->setValue(int(std::ceil(left)));
    return true;
}

void ReportView::NotifySelection()
{
    if (!QAccessible::isActive())
        return;
    const report::TextOffsets& offsets = model_.Offsets();
    const auto caret = int(offsets.OffsetOf(model_.CaretSpot()));
    QAccessibleTextSelectionEvent selection(this, int(offsets.OffsetOf(model_.SelectionStart())),
                                            int(offsets.OffsetOf(model_.SelectionEnd())));
    selection.setCursorPosition(caret);
    QAccessible::updateAccessibility(&selection);
    QAccessibleTextCursorEvent cursor(this, caret);
    QAccessible::updateAccessibility(&cursor);
}

void ReportView::NotifyTextChanged()
{
    if (!QAccessible::isActive())
        return;
    QAccessibleEvent event(this, QAccessible::TextUpdated);
    QAccessible::updateAccessibility(&event);
}

const ReportView::ShownRow& ReportView::Row(std::size_t row) const
{
    auto found = shown_.find(row);
    if (found == shown_.end()) {
        ShownRow shown;
        shown.row = Rows().RowAt(row);
        const std::u16string decoded = model_.RowText(row);
        shown.decoded = FromUtf16(decoded);
        shown.shown = FromUtf16(report::ExpandTabs(decoded));
        shown.kind = Report().Kind(shown.row.line);
        found = shown_.emplace(row, std::move(shown)).first;
    }
    return found->second;
}

qreal ReportView::ColumnX(const QString& shown, qsizetype column) const
{
    column = std::clamp<qsizetype>(column, 0, shown.size());
    if (shown.size() > LongRow)
        return qreal(column) * characterWidth_;
    return QFontMetricsF(font()).horizontalAdvance(shown.left(column));
}

qreal ReportView::UnitX(const ShownRow& shown, std::size_t unit) const
{
    return ColumnX(shown.shown, qsizetype(report::ColumnOfUnit(Utf16(shown.decoded), unit)));
}

qsizetype ReportView::ColumnAt(const QString& shown, qreal x) const
{
    if (x <= 0 || shown.isEmpty())
        return 0;
    if (shown.size() > LongRow)
        return std::clamp<qsizetype>(qsizetype(std::lround(x / characterWidth_)), 0, shown.size());
    // The last column that starts left of x, or the one after it when x is nearer to that.
    qsizetype low = 0;
    qsizetype high = shown.size();
    while (low < high) {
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

std::size_t ReportView::PageRows() const { return std::size_t(std::max(1, viewport()->height() / lineHeight_)); }

int ReportView::GutterWidth() const
{
    return (model_.HasMarks() ? lineHeight_ : 0) + int(std::ceil(characterWidth_ * qreal(model_.NumberCharacters())));
}

int ReportView::TextLeft() const { return GutterWidth() + Margin; }

ReportView::Spot ReportView::SpotAt(QPoint point) const
{
    if (Rows().RowCount() == 0)
        return {};
    const qsizetype onScreen = point.y() < 0 ? -1 : point.y() / lineHeight_;
    const std::size_t row = std::size_t(
        std::clamp<qsizetype>(verticalScrollBar()->value() + onScreen, 0, qsizetype(Rows().RowCount()) - 1));
    const ShownRow& shown = Row(row);
    const qreal x = point.x() + horizontalScrollBar()->value() - TextLeft();
    return {row, report::UnitOfColumn(Utf16(shown.decoded), std::size_t(ColumnAt(shown.shown, x)))};
}

QRect ReportView::SpotRect(Spot spot) const
{
    if (spot.row >= Rows().RowCount())
        return {};
    const int x = int(TextLeft() - horizontalScrollBar()->value() + UnitX(Row(spot.row), spot.unit));
    const int y = int((qsizetype(spot.row) - verticalScrollBar()->value()) * lineHeight_);
    return QRect(x, y, int(std::ceil(characterWidth_)), lineHeight_);
}

void ReportView::UpdateMetrics()
{
    const QFontMetricsF metrics(font());
    characterWidth_ = std::max<qreal>(1, metrics.horizontalAdvance(QLatin1Char('0')));
    // One pixel more than the font asks for keeps underscores inside their line.
    lineHeight_ = int(std::ceil(metrics.lineSpacing())) + 1;
    ascent_ = int(std::ceil(metrics.ascent()));
}

void ReportView::UpdateScrollBars()
{
    const auto rows = int(PageRows());
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, int(std::clamp<qsizetype>(qsizetype(Rows().RowCount()) - rows, 0, INT_MAX)));
    vertical->setPageStep(rows);
    vertical->setSingleStep(1);
    QScrollBar* horizontal = horizontalScrollBar();
    const qreal width = std::min<qreal>(contentWidth_ + TextLeft() + Margin, INT_MAX / 2);
    horizontal->setRange(0, std::max(0, int(std::ceil(width)) - viewport()->width()));
    horizontal->setPageStep(std::max(1, viewport()->width()));
    horizontal->setSingleStep(std::max(1, int(std::ceil(characterWidth_))));
}

QRectF ReportView::SelectionArea(std::size_t row, int top) const
{
    const auto selected = model_.SelectedInRow(row);
    if (!selected)
        return {};
    const ShownRow& shown = Row(row);
    const qreal left = TextLeft() - horizontalScrollBar()->value();
    const qreal x1 = left + UnitX(shown, selected->from);
    const qreal x2 = left + UnitX(shown, selected->to) + (selected->lineEnd ? characterWidth_ : 0);
    return QRectF(x1, top, x2 - x1, lineHeight_);
}

// The row's text, drawn again over its selection in the highlight's colour.
void ReportView::PaintRow(QPainter& painter, std::size_t row, int top, const QRectF& selection)
{
    const QString& text = Row(row).shown;
    // A long row is cut to what the viewport shows, a little more on either side.
    qsizetype from = 0;
    QString part = text;
    if (text.size() > LongRow) {
        from = std::max<qsizetype>(0, qsizetype(horizontalScrollBar()->value() / characterWidth_) - 2);
        part = text.mid(from, qsizetype(viewport()->width() / characterWidth_) + 4);
    }
    const QPointF origin(TextLeft() - horizontalScrollBar()->value() + ColumnX(text, from), top + ascent_);
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(origin, part);
    if (!selection.isEmpty()) {
        painter.save();
        painter.setClipRect(selection, Qt::IntersectClip);
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(origin, part);
        painter.restore();
    }
    contentWidth_ = std::max(contentWidth_, ColumnX(text, text.size()));
}

// The margin: the kind's mark, a hook where a cut line goes on, and the
// line numbers when only the message lines show.
void ReportView::PaintGutter(QPainter& painter, std::size_t row, int top)
{
    const ShownRow& shown = Row(row);
    const int numbers = GutterWidth() - (model_.HasMarks() ? lineHeight_ : 0);
    if (numbers > 0 && shown.row.piece == 0) {
        painter.setPen(palette().color(QPalette::Text));
        painter.drawText(QRect(0, top, numbers - int(characterWidth_ / 2), lineHeight_),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(shown.row.line + 1));
    }
    const qreal size = lineHeight_ * report::MarkShare;
    const QRectF box(numbers + (lineHeight_ - size) / 2, top + (lineHeight_ - size) / 2, size, size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Text), 1));
    painter.setBrush(ColourOf(report::KindColour(shown.kind, RgbOf(palette().color(QPalette::Base)))));
    switch (report::MarkOf(shown.kind, shown.row.piece > 0)) {
    case report::Mark::None: break;
    case report::Mark::Square: painter.drawRect(box); break;
    case report::Mark::Triangle: {
        const QPointF corners[] = {{box.center().x(), box.top()}, box.bottomRight(), box.bottomLeft()};
        painter.drawPolygon(corners, 3);
        break;
    }
    case report::Mark::Circle: painter.drawEllipse(box); break;
    case report::Mark::Continuation: {
        // A hook: down and to the right.
        QPainterPath hook;
        hook.moveTo(box.left() + size * 0.25, box.top());
        hook.lineTo(box.left() + size * 0.25, box.top() + size * 0.7);
        hook.lineTo(box.right(), box.top() + size * 0.7);
        hook.moveTo(box.right() - size * 0.3, box.top() + size * 0.4);
        hook.lineTo(box.right(), box.top() + size * 0.7);
        hook.lineTo(box.right() - size * 0.3, box.top() + size);
        painter.setPen(QPen(palette().color(QPalette::Text), 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(hook);
        break;
    }
    }
    painter.restore();
}

void ReportView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const std::size_t first = std::size_t(verticalScrollBar()->value());
    const std::size_t rows = first < Rows().RowCount() ? std::min(Rows().RowCount() - first, PageRows() + 1) : 0;
    const int gutter = GutterWidth();
    const QRect textArea(gutter, 0, viewport()->width() - gutter, viewport()->height());
    painter.setClipRect(textArea);
    const qreal widest = contentWidth_;
    // Every background behind all text, so no line covers the descenders of the one above.
    std::vector<QRectF> selection(rows);
    for (std::size_t row = 0; row < rows; ++row) {
        const int top = int(row) * lineHeight_;
        if (const MessageKind kind = Row(first + row).kind; kind != MessageKind::None)
            painter.fillRect(QRect(gutter, top, textArea.width(), lineHeight_), MessageTint(palette(), kind));
        selection[row] = SelectionArea(first + row, top);
        painter.fillRect(selection[row], palette().brush(QPalette::Highlight));
    }
    for (std::size_t row = 0; row < rows; ++row)
        PaintRow(painter, first + row, int(row) * lineHeight_, selection[row]);
    // The caret, where the keys move it from.
    const Spot caret = model_.CaretSpot();
    if (hasFocus() && caret.row >= first && caret.row < first + rows) {
        const QRect place = SpotRect(caret);
        painter.fillRect(QRect(place.left(), place.top(), 1, place.height()), palette().color(QPalette::Text));
    }
    if (gutter > 0) {
        painter.setClipping(false);
        painter.fillRect(QRect(0, 0, gutter, viewport()->height()), palette().color(QPalette::Window));
        for (std::size_t row = 0; row < rows; ++row)
            PaintGutter(painter, first + row, int(row) * lineHeight_);
    }
    std::erase_if(shown_, [&](const auto& entry) { return entry.first < first || entry.first >= first + rows; });
    if (contentWidth_ > widest)
        UpdateScrollBars();
}

void ReportView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    if (centreCaret_)
        ScrollTo(ReportViewModel::Sight::Centre);
}

void ReportView::changeEvent(QEvent* event)
{
    QAbstractScrollArea::changeEvent(event);
    if (event->type() == QEvent::FontChange) {
        UpdateMetrics();
        ResetShownRows();
    } else if (event->type() == QEvent::PaletteChange) {
        viewport()->update();
    }
}

void ReportView::scrollContentsBy(int, int) { viewport()->update(); }

void ReportView::focusInEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusInEvent(event);
    viewport()->update();
}

void ReportView::focusOutEvent(QFocusEvent* event)
{
    QAbstractScrollArea::focusOutEvent(event);
    viewport()->update();
}

bool ReportView::viewportEvent(QEvent* event)
{
    if (event->type() == QEvent::Wheel)
        centreCaret_ = false;
    if (event->type() == QEvent::ToolTip) {
        const auto* help = static_cast<QHelpEvent*>(event);
        if (help->pos().x() < GutterWidth() && Rows().RowCount() > 0 && Row(SpotAt(help->pos()).row).row.piece > 0) {
            QToolTip::showText(help->globalPos(), QStringLiteral("Dalszy ciąg długiego wiersza, podzielonego do wyświetlenia"), viewport());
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
    selecting_ = true;
    Shown();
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

void ReportView::contextMenuEvent(QContextMenuEvent* event)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ReportMenu"));
    menu.addActions({copy_, selectAll_});
    menu.addSeparator();
    menu.addActions({nextMessage_, previousMessage_});
    menu.addSeparator();
    menu.addAction(find_);
    menu.addSeparator();
    menu.addAction(messagesOnly_);
    copy_->setEnabled(model_.CanCopy());
    selectAll_->setEnabled(model_.CanSelectAll());
    nextMessage_->setEnabled(model_.CanGoToMessage());
    previousMessage_->setEnabled(model_.CanGoToMessage());
    menu.exec(event->globalPos());
    // Their keys work whatever the menu showed.
    for (QAction* action : {copy_, selectAll_, nextMessage_, previousMessage_})
        action->setEnabled(true);
}
