#include "windows/qt/report_view.h"

#include <algorithm>
#include <cmath>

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

#include "platform/errors.h"
#include "toolkit/error_box.h"

#include "windows/qt/report_view_accessible.h"

using report::MessageKind;

namespace {

// Room between the frame or the margin and the text.
constexpr int Margin = 2;
// The work on a report is done between the window's events, this much at a
// time: a slice of reading, indexing or searching takes a few milliseconds
// at most, so input and painting wait no longer than that. The first slice
// runs at once, so a small report shows, and a search in it ends, before the
// call returns.
constexpr std::size_t SliceBytes = 2 * 1024 * 1024;
constexpr std::chrono::milliseconds WorkTime{8};
constexpr std::chrono::milliseconds FirstWorkTime{20};
// How strongly a message line's kind colours its background, on a light and a dark base.
constexpr qreal LightTint = 0.18;
constexpr qreal DarkTint = 0.38;

qsizetype NextColumn(qsizetype column, QChar c, int tabWidth)
{
    return c == QLatin1Char('\t') ? (column / tabWidth + 1) * tabWidth : column + 1;
}

QColor KindColour(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Fatal:
    case MessageKind::Error: return QColor(220, 40, 40);
    case MessageKind::Warning: return QColor(215, 140, 0);
    case MessageKind::Note:
    case MessageKind::Hint: return QColor(40, 120, 215);
    case MessageKind::None: break;
    }
    return {};
}

QColor Mixed(const QColor& base, const QColor& colour, qreal share)
{
    return QColor::fromRgbF(float(base.redF() + (colour.redF() - base.redF()) * share),
                            float(base.greenF() + (colour.greenF() - base.greenF()) * share),
                            float(base.blueF() + (colour.blueF() - base.blueF()) * share));
}

} // namespace

QColor MessageTint(const QPalette& palette, MessageKind kind)
{
    const QColor base = palette.color(QPalette::Base);
    return Mixed(base, KindColour(kind), base.lightness() < 128 ? DarkTint : LightTint);
}

QString ExpandTabs(const QString& line, int tabWidth)
{
    if (!line.contains(QLatin1Char('\t')))
        return line;
    QString shown;
    shown.reserve(line.size() + tabWidth);
    for (const QChar c : line) {
        if (c == QLatin1Char('\t'))
            shown.append(QString(tabWidth - shown.size() % tabWidth, QLatin1Char(' ')));
        else
            shown.append(c);
    }
    return shown;
}

qsizetype ColumnOfCharacter(const QString& line, qsizetype character, int tabWidth)
{
    character = std::clamp<qsizetype>(character, 0, line.size());
    qsizetype column = 0;
    for (qsizetype i = 0; i < character; ++i)
        column = NextColumn(column, line[i], tabWidth);
    return column;
}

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

QString ReportView::LineAt(qsizetype line) const
{
    return line < 0 ? QString() : QString::fromStdU16String(text_.Line(std::size_t(line)));
}

QString ReportView::Text() const
{
    QString text;
    text.reserve(qsizetype(text_.Bytes().size()));
    for (qsizetype i = 0; i < LineCount(); ++i) {
        text += LineAt(i);
        text += QLatin1Char('\n');
    }
    return text;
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

void ReportView::SetReport(report::ReportText text)
{
    load_.reset();
    StopFind();
    work_->stop();
    text_ = std::move(text);
    rows_ = report::ShownRows(text_, report::ShownRows::Lines::All);
    offsets_ = report::TextOffsets(text_, rows_);
    messagesOnly_->blockSignals(true);
    messagesOnly_->setChecked(false);
    messagesOnly_->blockSignals(false);
    anchor_ = cursor_ = Spot{};
    selecting_ = false;
    centreCaret_ = false;
    ResetShownRows();
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::TextUpdated);
        QAccessible::updateAccessibility(&event);
    }
}

void ReportView::Load(std::unique_ptr<report::ReportLoad> load)
{
    whenIndexed_ = nullptr;
    SetReport(load->MakeText());
    load_ = std::move(load);
    paused_ = false;
    Work(FirstWorkTime);
}

void ReportView::WhenIndexed(std::function<bool()> attempt)
{
    whenIndexed_ = nullptr;
    if (!load_)
        attempt();
    else if (!attempt())
        whenIndexed_ = std::move(attempt);
}

void ReportView::Work(std::chrono::microseconds time)
{
    const auto end = std::chrono::steady_clock::now() + time;
    bool grown = false;
    // A slice of the load, then one of the search, which goes on in the lines found.
    while ((load_ || Finding()) && std::chrono::steady_clock::now() < end) {
        if (load_) {
            bool whole = false;
            try {
                whole = load_->Step(text_, SliceBytes);
            } catch (const platform::InOutError& error) {
                // What was read so far stays.
                text_.EndOfBytes();
                while (!text_.IndexMore(std::size_t(-1))) {
                }
                Grow();
                EndLoad();
                StopFind();
                toolkit::ShowException(error.what());
                break;
            }
            grown = !whole;
            if (whole) {
                Grow();
                EndLoad();
            }
        }
        if (findPending_ && text_.HasAllBytes())
            BeginFind();
        if (search_) {
            const report::ShownSearch::State state = search_->Step(SliceBytes);
            if (state != report::ShownSearch::State::Searching)
                EndFind(state == report::ShownSearch::State::Found);
            else if (search_->Waiting() && !load_)
                break;
        }
    }
    if (grown)
        Grow();
    if (!load_ && !Finding())
        work_->stop();
    else if (!paused_ && !work_->isActive())
        work_->start();
}

void ReportView::Grow()
{
    const std::size_t rowsBefore = rows_.RowCount();
    if (!rows_.Update())
        return;
    offsets_ = report::TextOffsets(text_, rows_);
    contentWidth_ = std::max(contentWidth_, qreal(rows_.LongestRowBytes()) * characterWidth_);
    UpdateScrollBars();
    // Rows below the screen change nothing on it, but the gutter widens with the line numbers.
    const auto lastOnScreen = std::size_t(verticalScrollBar()->value() + viewport()->height() / lineHeight_ + 1);
    if (rowsBefore <= lastOnScreen || GutterWidth() != gutterWidth_)
        viewport()->update();
    gutterWidth_ = GutterWidth();
    if (whenIndexed_ && load_ && whenIndexed_())
        whenIndexed_ = nullptr;
}

void ReportView::EndLoad()
{
    load_.reset();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::TextUpdated);
        QAccessible::updateAccessibility(&event);
    }
    if (whenIndexed_) {
        const std::function<bool()> attempt = std::move(whenIndexed_);
        whenIndexed_ = nullptr;
        attempt();
    }
}

void ReportView::showEvent(QShowEvent* event)
{
    QAbstractScrollArea::showEvent(event);
    paused_ = false;
    if (load_ || Finding())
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
    contentWidth_ = qreal(rows_.LongestRowBytes()) * characterWidth_;
    UpdateScrollBars();
    viewport()->update();
}

void ReportView::SetMessagesOnly(bool messagesOnly)
{
    if (messagesOnly == MessagesOnly())
        return;
    const Place anchor = AnchorPlace();
    const Place caret = CaretPlace();
    const bool keepSelection = HasSelection() && (!messagesOnly || (rows_.IsShown(anchor.line) &&
                                                                    rows_.IsShown(caret.line)));
    rows_ = report::ShownRows(text_, messagesOnly ? report::ShownRows::Lines::MessagesOnly
                                                  : report::ShownRows::Lines::All);
    offsets_ = report::TextOffsets(text_, rows_);
    if (messagesOnly_->isChecked() != messagesOnly)
        messagesOnly_->setChecked(messagesOnly);
    ResetShownRows();
    cursor_ = rows_.SpotOf(caret);
    anchor_ = keepSelection ? rows_.SpotOf(anchor) : cursor_;
    ShowCaret(true);
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::TextUpdated);
        QAccessible::updateAccessibility(&event);
    }
    NotifySelection();
}

const ReportView::ShownRow& ReportView::Row(std::size_t row) const
{
    auto found = shown_.find(row);
    if (found == shown_.end()) {
        ShownRow shown;
        shown.row = rows_.RowAt(row);
        shown.decoded = QString::fromStdU16String(text_.Decode(shown.row.bytes));
        shown.shown = ExpandTabs(shown.decoded, TabWidth);
        shown.kind = text_.Kind(shown.row.line);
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

qreal ReportView::ShownWidth(const QString& shown) const { return ColumnX(shown, shown.size()); }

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

int ReportView::GutterWidth() const
{
    int width = 0;
    if (text_.MessageCount() > 0 || !text_.LongLines().empty())
        width += lineHeight_;
    if (MessagesOnly())
        width += int(std::ceil(characterWidth_ * qreal(QString::number(text_.LineCount()).size() + 1)));
    return width;
}

int ReportView::TextLeft() const { return GutterWidth() + Margin; }

ReportView::Spot ReportView::SpotAt(QPoint point) const
{
    if (rows_.RowCount() == 0)
        return {};
    const qsizetype onScreen = point.y() < 0 ? -1 : point.y() / lineHeight_;
    const std::size_t row = std::size_t(
        std::clamp<qsizetype>(verticalScrollBar()->value() + onScreen, 0, qsizetype(rows_.RowCount()) - 1));
    const ShownRow& shown = Row(row);
    const qreal x = point.x() + horizontalScrollBar()->value() - TextLeft();
    return {row, std::size_t(CharacterOfColumn(shown.decoded, ColumnAt(shown.shown, x), TabWidth))};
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
    const int rows = std::max(1, viewport()->height() / lineHeight_);
    QScrollBar* vertical = verticalScrollBar();
    vertical->setRange(0, int(std::clamp<qsizetype>(qsizetype(rows_.RowCount()) - rows, 0, INT_MAX)));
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
    const Spot start = std::min(anchor_, cursor_);
    const Spot end = std::max(anchor_, cursor_);
    if (!HasSelection() || row < start.row || row > end.row)
        return {};
    const ShownRow& text = Row(row);
    const qsizetype first =
        row == start.row ? ColumnOfCharacter(text.decoded, qsizetype(start.unit), TabWidth) : 0;
    const qsizetype last =
        row == end.row ? ColumnOfCharacter(text.decoded, qsizetype(end.unit), TabWidth) : text.shown.size();
    const qreal left = TextLeft() - horizontalScrollBar()->value();
    // A selected line end shows as one selected blank; a row that goes on in the next has none.
    const bool lineEnd = row < end.row && text.row.piece + 1 == text.row.pieces;
    const qreal x1 = left + ColumnX(text.shown, first);
    const qreal x2 = left + ColumnX(text.shown, last) + (lineEnd ? characterWidth_ : 0);
    return QRectF(x1, top, x2 - x1, lineHeight_);
}

qreal ReportView::PaintRow(QPainter& painter, std::size_t row, int top, const QRectF& selection)
{
    const QString& shown = Row(row).shown;
    // A long row is cut to what the viewport shows, a little more on either side.
    qsizetype from = 0;
    QString part = shown;
    if (shown.size() > LongRow) {
        from = std::max<qsizetype>(0, qsizetype(horizontalScrollBar()->value() / characterWidth_) - 2);
        part = shown.mid(from, qsizetype(viewport()->width() / characterWidth_) + 4);
    }
    const QPointF origin(TextLeft() - horizontalScrollBar()->value() + ColumnX(shown, from), top + ascent_);
    painter.drawText(origin, part);
    if (!selection.isEmpty()) {
        painter.save();
        painter.setClipRect(selection, Qt::IntersectClip);
        painter.setPen(palette().color(QPalette::HighlightedText));
        painter.drawText(origin, part);
        painter.restore();
    }
    return ShownWidth(shown);
}

// The margin: a shape for each kind of message (so that the kind does not
// rest on colour alone), a hook where a cut line goes on, and the line
// numbers when only the message lines show.
void ReportView::PaintGutter(QPainter& painter, std::size_t row, int top)
{
    const ShownRow& shown = Row(row);
    int left = 0;
    if (MessagesOnly()) {
        const int numbers = GutterWidth() - (text_.MessageCount() > 0 || !text_.LongLines().empty() ? lineHeight_ : 0);
        if (shown.row.piece == 0) {
            painter.setPen(palette().color(QPalette::Text));
            painter.drawText(QRect(0, top, numbers - int(characterWidth_ / 2), lineHeight_),
                             Qt::AlignRight | Qt::AlignVCenter, QString::number(shown.row.line + 1));
        }
        left = numbers;
    }
    const qreal size = lineHeight_ * 0.6;
    const QRectF box(left + (lineHeight_ - size) / 2, top + (lineHeight_ - size) / 2, size, size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    if (shown.row.piece > 0) {
        // A hook: down and to the right.
        QPainterPath hook;
        hook.moveTo(box.left() + size * 0.25, box.top());
        hook.lineTo(box.left() + size * 0.25, box.top() + size * 0.7);
        hook.lineTo(box.right(), box.top() + size * 0.7);
        hook.moveTo(box.right() - size * 0.3, box.top() + size * 0.4);
        hook.lineTo(box.right(), box.top() + size * 0.7);
        hook.lineTo(box.right() - size * 0.3, box.top() + size);
        painter.setPen(QPen(palette().color(QPalette::Text), 1.2));
        painter.drawPath(hook);
    } else if (shown.kind != MessageKind::None) {
        painter.setPen(QPen(palette().color(QPalette::Text), 1));
        painter.setBrush(KindColour(shown.kind));
        switch (shown.kind) {
        case MessageKind::Fatal:
        case MessageKind::Error: painter.drawRect(box); break;
        case MessageKind::Warning: {
            const QPointF corners[] = {{box.center().x(), box.top()}, box.bottomRight(), box.bottomLeft()};
            painter.drawPolygon(corners, 3);
            break;
        }
        default: painter.drawEllipse(box); break;
        }
    }
    painter.restore();
}

void ReportView::paintEvent(QPaintEvent*)
{
    QPainter painter(viewport());
    painter.setFont(font());
    const std::size_t first = std::size_t(verticalScrollBar()->value());
    const std::size_t rows =
        first < rows_.RowCount()
            ? std::min<std::size_t>(rows_.RowCount() - first, std::size_t(viewport()->height() / lineHeight_ + 1))
            : 0;
    const int gutter = GutterWidth();
    const QRect textArea(gutter, 0, viewport()->width() - gutter, viewport()->height());
    painter.setClipRect(textArea);
    // Every background behind all text, so no line covers the descenders of the one above.
    std::vector<QRectF> selection(rows);
    for (std::size_t row = 0; row < rows; ++row) {
        const int top = int(row) * lineHeight_;
        if (const MessageKind kind = Row(first + row).kind; kind != MessageKind::None)
            painter.fillRect(QRect(gutter, top, textArea.width(), lineHeight_), MessageTint(palette(), kind));
        selection[row] = SelectionArea(first + row, top);
        painter.fillRect(selection[row], palette().brush(QPalette::Highlight));
    }
    painter.setPen(palette().color(QPalette::Text));
    qreal widest = 0;
    for (std::size_t row = 0; row < rows; ++row)
        widest = std::max(widest, PaintRow(painter, first + row, int(row) * lineHeight_, selection[row]));
    // The caret, where the keys move it from.
    if (hasFocus() && cursor_.row >= first && cursor_.row < first + rows) {
        const QRect caret = SpotRect(cursor_);
        painter.fillRect(QRect(caret.left(), caret.top(), 1, caret.height()), palette().color(QPalette::Text));
    }
    if (gutter > 0) {
        painter.setClipping(false);
        painter.fillRect(QRect(0, 0, gutter, viewport()->height()), palette().color(QPalette::Window));
        for (std::size_t row = 0; row < rows; ++row)
            PaintGutter(painter, first + row, int(row) * lineHeight_);
    }
    std::erase_if(shown_, [&](const auto& entry) { return entry.first < first || entry.first >= first + rows; });
    if (widest > contentWidth_) {
        contentWidth_ = widest;
        UpdateScrollBars();
    }
}

void ReportView::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollBars();
    if (centreCaret_)
        ShowCaret(true);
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
        if (help->pos().x() < GutterWidth() && rows_.RowCount() > 0) {
            const ShownRow& shown = Row(SpotAt(help->pos()).row);
            if (shown.row.piece > 0) {
                QToolTip::showText(help->globalPos(),
                                   QStringLiteral("Dalszy ciąg długiego wiersza, podzielonego do wyświetlenia"),
                                   viewport());
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QAbstractScrollArea::viewportEvent(event);
}

// The keys move the caret, as in a read-only text box, so that a screen
// reader follows them; Shift takes the selection along.
void ReportView::keyPressEvent(QKeyEvent* event)
{
    centreCaret_ = false;
    const bool control = event->modifiers() & Qt::ControlModifier;
    const bool shift = event->modifiers() & Qt::ShiftModifier;
    const std::size_t rowCount = rows_.RowCount();
    const std::size_t last = rowCount > 0 ? rowCount - 1 : 0;
    const auto rowEnd = [this](std::size_t row) {
        return row < rows_.RowCount() ? text_.UnitsOf(rows_.RowAt(row).bytes) : 0;
    };
    const auto page = std::size_t(std::max(1, viewport()->height() / lineHeight_));
    Spot caret = cursor_;
    QScrollBar* vertical = verticalScrollBar();
    switch (event->key()) {
    case Qt::Key_Up: caret.row = caret.row > 0 ? caret.row - 1 : 0; break;
    case Qt::Key_Down: caret.row = std::min(last, caret.row + 1); break;
    case Qt::Key_PageUp:
        caret.row = caret.row > page ? caret.row - page : 0;
        vertical->triggerAction(QAbstractSlider::SliderPageStepSub);
        break;
    case Qt::Key_PageDown:
        caret.row = std::min(last, caret.row + page);
        vertical->triggerAction(QAbstractSlider::SliderPageStepAdd);
        break;
    case Qt::Key_Left:
        if (caret.unit > 0)
            --caret.unit;
        else if (caret.row > 0)
            caret = {caret.row - 1, rowEnd(caret.row - 1)};
        break;
    case Qt::Key_Right:
        if (caret.unit < rowEnd(caret.row))
            ++caret.unit;
        else if (caret.row < last)
            caret = {caret.row + 1, 0};
        break;
    case Qt::Key_Home: caret = control ? Spot{} : Spot{caret.row, 0}; break;
    case Qt::Key_End: caret = control ? Spot{last, rowEnd(last)} : Spot{caret.row, rowEnd(caret.row)}; break;
    default: QAbstractScrollArea::keyPressEvent(event); return;
    }
    event->accept();
    if (rowCount == 0)
        return;
    caret.unit = std::min(caret.unit, rowEnd(caret.row));
    // A letter of two units is passed whole.
    const report::ShownRows::Row row = rows_.RowAt(caret.row);
    const std::size_t bytes = text_.BytesOfUnits(row.bytes, caret.unit);
    caret.unit = report::UnitsOf(text_.EncodingOf(row.bytes), row.bytes.substr(0, bytes));
    cursor_ = caret;
    if (!shift)
        anchor_ = cursor_;
    FollowCaret();
    viewport()->update();
    NotifySelection();
}

void ReportView::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    centreCaret_ = false;
    setFocus(Qt::MouseFocusReason);
    cursor_ = SpotAt(event->position().toPoint());
    if (!(event->modifiers() & Qt::ShiftModifier))
        anchor_ = cursor_;
    selecting_ = true;
    viewport()->update();
    NotifySelection();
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
    cursor_ = SpotAt(point);
    viewport()->update();
    NotifySelection();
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
    copy_->setEnabled(HasSelection());
    selectAll_->setEnabled(text_.LineCount() > 0);
    nextMessage_->setEnabled(text_.MessageCount() > 0);
    previousMessage_->setEnabled(text_.MessageCount() > 0);
    menu.exec(event->globalPos());
    // Their keys work whatever the menu showed.
    for (QAction* action : {copy_, selectAll_, nextMessage_, previousMessage_})
        action->setEnabled(true);
}

void ReportView::SelectAll()
{
    if (rows_.RowCount() == 0)
        return;
    anchor_ = Spot{};
    const std::size_t last = rows_.RowCount() - 1;
    cursor_ = Spot{last, text_.UnitsOf(rows_.RowAt(last).bytes)};
    viewport()->update();
    NotifySelection();
}

QString ReportView::SelectedText() const
{
    if (!HasSelection())
        return {};
    const Spot start = std::min(anchor_, cursor_);
    const Spot end = std::max(anchor_, cursor_);
    QString selected;
    for (std::size_t row = start.row; row <= end.row; ++row) {
        const report::ShownRows::Row shown = rows_.RowAt(row);
        const QString text = QString::fromStdU16String(text_.Decode(shown.bytes));
        const qsizetype from = row == start.row ? std::min(qsizetype(start.unit), text.size()) : 0;
        const qsizetype to = row == end.row ? std::min(qsizetype(end.unit), text.size()) : text.size();
        selected += QStringView(text).sliced(from, std::max<qsizetype>(0, to - from));
        if (row < end.row && shown.piece + 1 == shown.pieces)
            selected += QLatin1Char('\n');
    }
    return selected;
}

void ReportView::Copy() const
{
    if (HasSelection())
        QGuiApplication::clipboard()->setText(SelectedText());
}

report::ShownRows::Place ReportView::CaretPlace() const { return rows_.PlaceOf(cursor_); }

report::ShownRows::Place ReportView::AnchorPlace() const { return rows_.PlaceOf(anchor_); }

std::size_t ReportView::CaretLine() const { return CaretPlace().line; }

void ReportView::Select(Place from, Place to)
{
    anchor_ = rows_.SpotOf(from);
    cursor_ = rows_.SpotOf(to);
    viewport()->update();
    NotifySelection();
}

void ReportView::SetSpots(Spot anchor, Spot caret)
{
    anchor_ = anchor;
    cursor_ = caret;
    viewport()->update();
    ShowCaret(false);
    NotifySelection();
}

void ReportView::NotifySelection()
{
    if (!QAccessible::isActive())
        return;
    const auto start = int(offsets_.OffsetOf(std::min(anchor_, cursor_)));
    const auto end = int(offsets_.OffsetOf(std::max(anchor_, cursor_)));
    QAccessibleTextSelectionEvent selection(this, start, end);
    selection.setCursorPosition(int(offsets_.OffsetOf(cursor_)));
    QAccessible::updateAccessibility(&selection);
    QAccessibleTextCursorEvent caret(this, int(offsets_.OffsetOf(cursor_)));
    QAccessible::updateAccessibility(&caret);
}

QRect ReportView::SpotRect(Spot spot) const
{
    if (spot.row >= rows_.RowCount())
        return {};
    const ShownRow& shown = Row(spot.row);
    const qsizetype column = ColumnOfCharacter(shown.decoded, qsizetype(spot.unit), TabWidth);
    const int x = int(TextLeft() - horizontalScrollBar()->value() + ColumnX(shown.shown, column));
    const int y = int((qsizetype(spot.row) - verticalScrollBar()->value()) * lineHeight_);
    return QRect(x, y, int(std::ceil(characterWidth_)), lineHeight_);
}

void ReportView::SelectLine(std::size_t line)
{
    if (line >= text_.LineCount())
        return;
    if (!rows_.IsShown(line))
        SetMessagesOnly(false);
    Select({line, 0}, {line, text_.LineBytes(line).size()});
    horizontalScrollBar()->setValue(0);
    ShowCaret(true);
    // Until the window has its size, and until the user scrolls.
    centreCaret_ = true;
}

void ReportView::ShowCaret(bool centre)
{
    const int rows = std::max(1, viewport()->height() / lineHeight_);
    QScrollBar* vertical = verticalScrollBar();
    const auto row = qsizetype(cursor_.row);
    const bool outOfSight = row < vertical->value() || row >= vertical->value() + rows;
    if (centre || outOfSight)
        vertical->setValue(int(std::clamp<qsizetype>(row - rows / 2, 0, INT_MAX)));
    // Sideways, the start of the selection where it is on the caret's row.
    const Spot start = std::min(anchor_, cursor_).row == cursor_.row ? std::min(anchor_, cursor_) : cursor_;
    if (start.row >= rows_.RowCount())
        return;
    const ShownRow& shown = Row(start.row);
    const qreal x = ColumnX(shown.shown, ColumnOfCharacter(shown.decoded, qsizetype(start.unit), TabWidth));
    QScrollBar* horizontal = horizontalScrollBar();
    const int room = viewport()->width() - TextLeft();
    if (x < horizontal->value() || x > horizontal->value() + room - characterWidth_ * 4)
        horizontal->setValue(std::max(0, int(x) - room / 3));
}

void ReportView::FollowCaret()
{
    const int rows = std::max(1, viewport()->height() / lineHeight_);
    QScrollBar* vertical = verticalScrollBar();
    const auto row = int(std::min<std::size_t>(cursor_.row, INT_MAX));
    if (row < vertical->value())
        vertical->setValue(row);
    else if (row >= vertical->value() + rows)
        vertical->setValue(row - rows + 1);
    if (cursor_.row >= rows_.RowCount())
        return;
    const ShownRow& shown = Row(cursor_.row);
    const qreal x = ColumnX(shown.shown, ColumnOfCharacter(shown.decoded, qsizetype(cursor_.unit), TabWidth));
    QScrollBar* horizontal = horizontalScrollBar();
    const int room = viewport()->width() - TextLeft() - Margin;
    if (x < horizontal->value())
        horizontal->setValue(int(x));
    else if (x + characterWidth_ > horizontal->value() + room)
        horizontal->setValue(int(std::ceil(x + characterWidth_)) - room);
}

bool ReportView::GoToNextMessage()
{
    const std::size_t from = HasSelection() || cursor_ != Spot{} ? CaretLine() : report::ReportText::None;
    const std::size_t line = text_.NextMessage(from);
    if (line == report::ReportText::None)
        return false;
    SelectLine(line);
    centreCaret_ = false;
    return true;
}

bool ReportView::GoToPreviousMessage()
{
    const std::size_t line = text_.PreviousMessage(CaretLine());
    if (line == report::ReportText::None)
        return false;
    SelectLine(line);
    centreCaret_ = false;
    return true;
}

std::size_t ReportView::SearchStart(bool forward) const
{
    auto offsetOf = [this](Place place) { return text_.LineStart(place.line) + place.byte; };
    const Place first = std::min(anchor_, cursor_) == anchor_ ? AnchorPlace() : CaretPlace();
    return HasSelection() ? offsetOf(first) + (forward ? 1 : 0) : offsetOf(CaretPlace());
}

bool ReportView::Find(const QString& text, bool forward)
{
    const std::optional<std::string> needle = report::Encode(text_.TextEncoding(), text.toStdU16String());
    if (!needle || needle->empty() || text_.LineCount() == 0)
        return false;
    const std::optional<Place> found = rows_.FindShown(*needle, SearchStart(forward), forward);
    if (!found)
        return false;
    Select(*found, {found->line, found->byte + needle->size()});
    ShowCaret(false);
    return true;
}

void ReportView::StartFind(const QString& text, bool forward)
{
    search_.reset();
    findText_ = text;
    findForward_ = forward;
    findPending_ = true;
    paused_ = false;
    Work(FirstWorkTime);
}

void ReportView::BeginFind()
{
    // The needle is in the report's encoding, known once its bytes are read.
    findPending_ = false;
    const std::optional<std::string> needle = report::Encode(text_.TextEncoding(), findText_.toStdU16String());
    if (!needle || needle->empty() || (text_.LineCount() == 0 && !load_)) {
        emit FindDone(false);
        return;
    }
    needleBytes_ = needle->size();
    search_ = std::make_unique<report::ShownSearch>(rows_, *needle, SearchStart(findForward_), findForward_);
}

void ReportView::EndFind(bool found)
{
    const Place place = search_->Found();
    search_.reset();
    if (found) {
        Select(place, {place.line, place.byte + needleBytes_});
        ShowCaret(false);
    }
    emit FindDone(found);
}
