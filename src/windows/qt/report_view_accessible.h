#pragma once

#include <QAccessibleWidget>

#include "report/report_view_model.h"

class ReportView;

// The report view as assistive technology reads it: a read-only, multi-line
// text with its lines, caret and selection. Offsets count the UTF-16 units of
// the shown text, lines joined by line feeds.
class ReportViewAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit ReportViewAccessible(ReportView* view);

    void* interface_cast(QAccessible::InterfaceType type) override;
    QAccessible::State state() const override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(QAccessible::Text kind) const override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

private:
    ReportView* View() const;
    // The row that holds the offset, from where it starts to where its text ends.
    void RowAround(int offset, int* start, int* end) const;
};

// Gives every ReportView the interface above; installed once.
void InstallReportViewAccessibility();
// Tells assistive technology where the view's caret and selection are, and that its text changed.
void NotifyReportSelection(ReportView* view, const report::ReportViewModel& model);
void NotifyReportTextChanged(ReportView* view);
