#pragma once

#include <unordered_map>
#include <vector>

#include <QAbstractScrollArea>

#include "report/report_text.h"

// A read-only view of a report of any size: it keeps the bytes, finds the
// line starts once and decodes and paints only the lines on the screen. Long
// lines scroll sideways; the mouse selects, Ctrl+A and Ctrl+C copy.
class ReportView : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit ReportView(QWidget* parent = nullptr);

    // Replaces the whole text and goes back to the top left.
    void setReport(report::ReportText text);
    void clear() { setReport({}); }

    // The whole text decoded, every line followed by '\n'.
    QString text() const;
    qsizetype lineCount() const { return qsizetype(text_.LineCount()); }
    QString lineAt(qsizetype index) const;
    const report::ReportText& report() const { return text_; }

    QString selectedText() const;
    void selectAll();
    void copy() const;

    // Spaces a tab stands for: up to the next multiple of this column.
    static constexpr int TabWidth = 8;
    // Lines longer than this many columns are painted only where they show.
    static constexpr qsizetype LongLine = 1000;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // A place in the text: the line and the character of its decoded text.
    struct Position {
        qsizetype line = 0;
        qsizetype character = 0;
        auto operator<=>(const Position&) const = default;
    };

    // A line decoded, and as painted: its tabs turned into spaces.
    struct ShownLine {
        QString decoded;
        QString shown;
    };

    const ShownLine& Line(qsizetype line) const;
    qreal ColumnX(const QString& shown, qsizetype column) const;
    qsizetype ColumnAt(const QString& shown, qreal x) const;
    qreal ShownWidth(const QString& shown) const;
    Position PositionAt(QPoint point) const;
    void UpdateMetrics();
    void UpdateScrollBars();
    bool HasSelection() const { return anchor_ != cursor_; }
    // Where the selection covers the line; empty when it does not.
    QRectF SelectionArea(qsizetype line, int top) const;
    // Paints one line, in the selection's colours where it is selected; returns its width.
    qreal PaintLine(QPainter& painter, qsizetype line, int top, const QRectF& selection);

    report::ReportText text_;
    qreal characterWidth_ = 1;
    int lineHeight_ = 1;
    int ascent_ = 0;
    // The widest line known: estimated from the longest line, widened by every line painted.
    qreal contentWidth_ = 0;
    Position anchor_;
    Position cursor_;
    bool selecting_ = false;
    // The lines of the last screen, so a very long line is not decoded for every paint.
    mutable std::unordered_map<qsizetype, ShownLine> shown_;
};

// Tab expansion between the text and the screen.
QString ExpandTabs(const QString& line, int tabWidth);
qsizetype ColumnOfCharacter(const QString& line, qsizetype character, int tabWidth);
qsizetype CharacterOfColumn(const QString& line, qsizetype column, int tabWidth);
