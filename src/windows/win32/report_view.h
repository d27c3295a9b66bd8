#pragma once

#include <functional>
#include <memory>
#include <string>

#include <windows.h>

#include "report/report_view_model.h"
#include "toolkit/win32/row_view.h"

// The report's text area on Win32: the core's view model decides what it
// shows and what the keys, the mouse and the commands do; this maps the
// window's messages to it and paints only the rows in sight, so a log of any
// size shows at once. WM_GETTEXT gives the whole text shown, lines ended by
// CR LF, and EM_GETFIRSTVISIBLELINE the first row in sight, as a text box does.
class ReportView : public RowView {
public:
    ReportView(HWND parent, int id);

    void SetReport(report::ReportText text);
    // Replaces the text with the one the load reads: the first screen at once,
    // the rest in slices between the window's messages.
    void Load(std::unique_ptr<report::ReportLoad> load);
    void WhenIndexed(std::function<bool()> attempt);
    // The work stops while the window is hidden and goes on when it shows again.
    void Resume() { StartWork(); }
    const report::ReportText& Report() const { return model_.Text(); }
    void SetFont(HFONT font);
    void SelectLine(std::size_t line);
    void GoToNextMessage();
    void GoToPreviousMessage();
    // Finds between the window's messages; done is told the outcome.
    void StartFind(const std::wstring& text, bool forward, std::function<void(bool found)> done);
    void StopFind() { model_.StopFind(); }

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    using Spot = report::ShownRows::Spot;

    void OnPaint();
    void OnTimer(WPARAM timer);
    void OnKeyDown(WPARAM key);
    void OnLButtonDown(LPARAM point, WPARAM keys);
    void OnMouseMove(LPARAM point);
    void OnLButtonUp(bool released);
    void OnContextMenu(LPARAM screenPoint);
    void OnCommand(int id);
    LRESULT OnGetText(WPARAM size, LPARAM buffer) const;

    void PaintRow(HDC context, std::size_t row, int top, int textLeft, int right);
    void MeasureFont();
    // The scroll bars follow the rows shown and their width.
    void UpdateContent();
    // Scrolls as the model's last operation asks and repaints.
    void Shown();
    void Copy() const;
    void AfterWork(const report::ReportViewModel::WorkDone& done);
    void StartWork();
    int GutterWidth() const;
    int TextLeft() const;
    // The row as painted, its tabs turned into blanks, and the column of a unit of its text.
    std::wstring DisplayedRow(std::size_t row) const;
    int ColumnX(std::size_t row, std::size_t unit) const;
    Spot SpotAt(int x, int y) const;

    report::ReportViewModel model_;
    std::function<void(bool)> findDone_;
    bool working_ = false;
    HFONT font_ = nullptr;
    int charWidth_ = 8;
    bool selecting_ = false;
};
