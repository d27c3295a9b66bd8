#pragma once

#include <string>

#include <windows.h>

#include "report/report_text.h"

// The report's text area: paints only the lines in sight from the shared
// report model, so a log of any size shows at once. Read-only, both scroll
// bars, no wrapping; text is selected with the mouse (Shift extends), Ctrl+A
// selects all and Ctrl+C copies, also from its context menu. WM_GETTEXT gives
// the whole text, lines ended by CR LF. Text is given as shown, tabs as blanks.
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
    // The selected text, lines ended by CR LF; empty when nothing is selected.
    std::wstring SelectedText() const;
    void SelectAll();
    // Puts the selection, or the whole text when there is none, on the clipboard.
    void Copy() const;

private:
    // A place in the text: a line and a column of its displayed characters.
    struct Place {
        std::size_t line = 0;
        std::size_t column = 0;
        auto operator<=>(const Place&) const = default;
    };

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void MeasureFont();
    void UpdateScrollBars();
    void ScrollTo(std::size_t firstLine, int left);
    void Scroll(int bar, int request);
    void ScrollByKey(WPARAM key);
    std::wstring WholeText() const;
    std::wstring TextBetween(Place from, Place to) const;
    int VisibleLines() const;
    // The line as shown: tabs stand as blanks up to the next multiple of eight.
    std::wstring DisplayedLine(std::size_t line) const;
    Place PlaceAt(int x, int y) const;
    void ShowContextMenu(LPARAM screenPoint);

    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    report::ReportText text_;
    int lineHeight_ = 16;
    int charWidth_ = 8;
    std::size_t firstLine_ = 0;
    int left_ = 0; // pixels scrolled sideways
    int wheelRemainder_ = 0;
    Place anchor_, caret_;
    bool selecting_ = false;
};
