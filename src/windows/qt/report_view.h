#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QAbstractScrollArea>

#include "report/report_view_model.h"
#include "windows/qt/report_rows.h"

class QAction;
class QTimer;

// The report's text area on Qt: the core's view model decides what it shows
// and what the keys, the mouse and the commands do; this maps Qt's input to
// it and paints only the rows on the screen, so a report of any size shows
// at once. Ctrl+A, Ctrl+C, F8 and Shift+F8 and a context menu act on the text.
class ReportView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);

    // Replaces the whole text, shows every line and goes back to the top left.
    void SetReport(report::ReportText text);
    void Clear() { SetReport({}); }
    // Replaces the text with the one the load reads: the first screen at once,
    // the rest in slices between the window's events.
    void Load(std::unique_ptr<report::ReportLoad> load);
    bool Loading() const { return model_.Loading(); }
    void WhenIndexed(std::function<bool()> attempt);

    const report::ReportViewModel& Model() const { return model_; }
    const report::ReportText& Report() const { return model_.Text(); }
    const report::ShownRows& Rows() const { return model_.Rows(); }
    qsizetype LineCount() const { return qsizetype(Report().LineCount()); }

    QString SelectedText() const;
    void SelectAll();
    void Copy() const;
    void SelectLine(std::size_t line);
    std::size_t CaretLine() const { return model_.CaretLine(); }
    bool GoToNextMessage();
    bool GoToPreviousMessage();
    bool Find(const QString& text, bool forward);
    // Finds between the window's events; FindDone tells the outcome.
    void StartFind(const QString& text, bool forward);
    void StopFind() { model_.StopFind(); }
    bool Finding() const { return model_.Finding(); }
    void SetMessagesOnly(bool messagesOnly);
    bool MessagesOnly() const { return model_.MessagesOnly(); }

    // Both ends of the selection, as assistive technology sets them; shown.
    void SetSpots(report::ShownRows::Spot anchor, report::ShownRows::Spot caret);
    // Where the spot's character stands in the viewport, and the spot at a point.
    QRect SpotRect(report::ShownRows::Spot spot) const;
    report::ShownRows::Spot SpotAt(QPoint point) const;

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
    using Spot = report::ShownRows::Spot;

    // The work on a report is done between the window's events, a slice of a
    // few milliseconds at a time, so input and painting wait no longer than
    // that. The first slice runs at once, so a small report shows, and a
    // search in it ends, before the call returns.
    static constexpr std::chrono::milliseconds WorkTime{8};
    static constexpr std::chrono::milliseconds FirstWorkTime{20};

    void CreateActions();
    QAction* AddAction(const char* name, const QString& caption, const QKeySequence& keys,
                       Qt::ShortcutContext context);
    void Work(std::chrono::milliseconds time);
    void AfterWork(const report::ReportViewModel::WorkDone& done);
    void ResetView();
    // Scrolls as the model's last operation asks, repaints and tells assistive technology.
    void Shown();
    bool ScrollToSight();
    bool ScrollTo(report::ReportViewModel::Sight sight);
    std::size_t PageRows() const;
    int GutterWidth() const;
    int TextLeft() const;
    void UpdateScrollBars();
    void ResetShownRows();
    QRectF SelectionArea(std::size_t row, int top) const;
    void PaintRow(QPainter& painter, std::size_t row, int top, const QRectF& selection);

    report::ReportViewModel model_;
    QTimer* work_ = nullptr;
    // Closing the window stops the work until it shows again.
    bool paused_ = false;
    // The rows of the last screen.
    PaintedRows rows_{model_};
    // The widest row known: estimated from the longest row, widened by every row painted.
    qreal contentWidth_ = 0;
    bool selecting_ = false;
    // The caret's row is kept in the middle while the view settles its size.
    bool centreCaret_ = false;
    // The context menu's commands; the first five also answer their keys.
    QAction* copy_ = nullptr;
    QAction* selectAll_ = nullptr;
    QAction* nextMessage_ = nullptr;
    QAction* previousMessage_ = nullptr;
    QAction* find_ = nullptr;
    QAction* messagesOnly_ = nullptr;
};

// The background of a message line of the kind on the palette's base.
QColor MessageTint(const QPalette& palette, report::MessageKind kind);
