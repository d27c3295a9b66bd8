#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include <QAbstractScrollArea>

#include "report/report_load.h"
#include "report/report_text.h"
#include "report/shown_search.h"
#include "report/shown_rows.h"
#include "report/text_offsets.h"

class QAction;
class QTimer;

// A read-only view of a report of any size: the model keeps the bytes and the
// line index; the view decodes and paints only the rows on the screen. Long
// rows scroll sideways; a line too long for that is cut into rows, each
// continuation marked in the margin. The compiler's message lines are tinted
// by kind and marked in the margin by shape. The mouse and the keys move the
// caret and select; Ctrl+A, Ctrl+C, F8 and Shift+F8 and a context menu act on
// the text.
class ReportView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);

    // Replaces the whole text, shows every line and goes back to the top left.
    void SetReport(report::ReportText text);
    void Clear() { SetReport({}); }
    // Replaces the text with the one the load reads: what is read in the first
    // few milliseconds shows at once, the rest in slices between the window's
    // events, the rows growing as the lines are found. A read failure of a
    // later slice shows in an error box and ends the load there.
    void Load(std::unique_ptr<report::ReportLoad> load);
    bool Loading() const { return load_ != nullptr; }
    // Runs attempt as more lines are found, until it says it is done (true);
    // at once for a whole text, and a last time when the load ends.
    void WhenIndexed(std::function<bool()> attempt);

    // The whole text decoded, every line followed by '\n'.
    QString Text() const;
    qsizetype LineCount() const { return qsizetype(text_.LineCount()); }
    QString LineAt(qsizetype line) const;
    const report::ReportText& Report() const { return text_; }
    const report::ShownRows& Rows() const { return rows_; }

    QString SelectedText() const;
    void SelectAll();
    void Copy() const;
    // Selects the whole line and scrolls it to the middle of the view.
    void SelectLine(std::size_t line);
    // The line of the caret, the end of the selection that moved last.
    std::size_t CaretLine() const;
    // The caret and the selection's other end, as places in the text.
    report::ShownRows::Place CaretPlace() const;
    report::ShownRows::Place AnchorPlace() const;

    // Selects the next or previous message line after or before the caret; false when there is none.
    bool GoToNextMessage();
    bool GoToPreviousMessage();
    // Selects the next match after the selection, or the previous one before
    // it, going round the end; false when the text has none.
    bool Find(const QString& text, bool forward);
    // The same in slices between the window's events, going on as more lines
    // are found; FindDone tells the outcome. A new search, a new text and
    // StopFind drop the one under way.
    void StartFind(const QString& text, bool forward);
    void StopFind()
    {
        search_.reset();
        findPending_ = false;
    }
    bool Finding() const { return search_ != nullptr || findPending_; }

    // Shows only the message lines, each with its line number, or every line again.
    void SetMessagesOnly(bool messagesOnly);
    bool MessagesOnly() const { return rows_.Shown() == report::ShownRows::Lines::MessagesOnly; }

    // Spaces a tab stands for: up to the next multiple of this column.
    static constexpr int TabWidth = 8;
    // Rows longer than this many columns are painted only where they show.
    static constexpr qsizetype LongRow = 1000;

signals:
    // "Szukaj..." was chosen.
    void FindRequested();
    void FindDone(bool found);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool viewportEvent(QEvent* event) override;

private:
    friend class ReportViewAccessible;
    using Spot = report::ShownRows::Spot;
    using Place = report::ShownRows::Place;

    // A row decoded, and as painted: its tabs turned into spaces.
    struct ShownRow {
        report::ShownRows::Row row;
        QString decoded;
        QString shown;
        report::MessageKind kind = report::MessageKind::None;
    };

    // Reads, indexes and searches for about this long.
    void Work(std::chrono::microseconds time);
    // Takes in the lines found since the last slice.
    void Grow();
    void EndLoad();
    void BeginFind();
    void EndFind(bool found);
    // The place a search starts from: after the selection's start forward, at it backward.
    std::size_t SearchStart(bool forward) const;
    void CreateActions();
    QAction* AddAction(const char* name, const QString& caption, const QKeySequence& keys,
                       Qt::ShortcutContext context);
    const ShownRow& Row(std::size_t row) const;
    qreal ColumnX(const QString& shown, qsizetype column) const;
    qsizetype ColumnAt(const QString& shown, qreal x) const;
    qreal ShownWidth(const QString& shown) const;
    Spot SpotAt(QPoint point) const;
    int GutterWidth() const;
    int TextLeft() const;
    void UpdateMetrics();
    void UpdateScrollBars();
    void ResetShownRows();
    bool HasSelection() const { return anchor_ != cursor_; }
    void Select(Place from, Place to);
    // Sets the selection's ends, shows the caret and tells assistive technology.
    void SetSpots(Spot anchor, Spot caret);
    void NotifySelection();
    // Where the spot's character stands in the viewport.
    QRect SpotRect(Spot spot) const;
    // Scrolls so that the caret's row shows, in the middle when it was out of sight.
    void ShowCaret(bool centre);
    // Scrolls as little as shows the caret, as the keys move it.
    void FollowCaret();
    QRectF SelectionArea(std::size_t row, int top) const;
    qreal PaintRow(QPainter& painter, std::size_t row, int top, const QRectF& selection);
    void PaintGutter(QPainter& painter, std::size_t row, int top);

    std::unique_ptr<report::ReportLoad> load_;
    std::function<bool()> whenIndexed_;
    std::unique_ptr<report::ShownSearch> search_;
    std::size_t needleBytes_ = 0;
    // A search asked for before the report's encoding is known.
    QString findText_;
    bool findForward_ = true;
    bool findPending_ = false;
    QTimer* work_ = nullptr;
    // Closing the window stops the work until it shows again.
    bool paused_ = false;
    int gutterWidth_ = 0;
    report::ReportText text_;
    report::ShownRows rows_;
    report::TextOffsets offsets_;
    qreal characterWidth_ = 1;
    int lineHeight_ = 1;
    int ascent_ = 0;
    // The widest row known: estimated from the longest row, widened by every row painted.
    qreal contentWidth_ = 0;
    Spot anchor_;
    Spot cursor_;
    bool selecting_ = false;
    // The caret's row is kept in the middle while the view settles its size.
    bool centreCaret_ = false;
    // The rows of the last screen, so a long row is not decoded for every paint.
    mutable std::unordered_map<std::size_t, ShownRow> shown_;
    // The context menu's commands; the first five also answer their keys.
    QAction* copy_ = nullptr;
    QAction* selectAll_ = nullptr;
    QAction* nextMessage_ = nullptr;
    QAction* previousMessage_ = nullptr;
    QAction* find_ = nullptr;
    QAction* messagesOnly_ = nullptr;
};

// The background of a message line of the kind: the base colour mixed with the
// kind's, more strongly on a dark base.
QColor MessageTint(const QPalette& palette, report::MessageKind kind);

// Tab expansion between the text and the screen.
QString ExpandTabs(const QString& line, int tabWidth);
qsizetype ColumnOfCharacter(const QString& line, qsizetype character, int tabWidth);
qsizetype CharacterOfColumn(const QString& line, qsizetype column, int tabWidth);
