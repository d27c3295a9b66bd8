#pragma once

#include <string>

#include <windows.h>

#include "report/report_text.h"

// The report's text area: paints only the lines in sight from the shared
// report model, so a log of any size shows at once. Read-only, both scroll
// bars, no wrapping. WM_GETTEXT gives the whole text, lines ended by CR LF.
class ReportView {
public:
    ReportView(HWND parent, int id);
    ~ReportView();
    ReportView(const ReportView&) = delete;
    ReportView& operator=(const ReportView&) = delete;

    HWND Handle() const { return window_; }
    void SetReport(report::ReportText text);
    const report::ReportText& Report() const { return text_; }
    void SetFont(HFONT font);
    HFONT Font() const { return font_; }
    std::size_t FirstVisibleLine() const { return firstLine_; }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void MeasureFont();
    void UpdateScrollBars();
    void ScrollTo(std::size_t firstLine, int left);
    void Scroll(int bar, int request);
    void ScrollByKey(WPARAM key);
    std::wstring WholeText() const;
    int VisibleLines() const;

    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    report::ReportText text_;
    int lineHeight_ = 16;
    int charWidth_ = 8;
    std::size_t firstLine_ = 0;
    int left_ = 0; // pixels scrolled sideways
    int wheelRemainder_ = 0;
};
