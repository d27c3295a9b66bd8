#pragma once

#include <string>

#include <windows.h>

#include "report/report_text.h"
#include "report/shown_rows.h"

// The report's text area: paints only the rows in sight from the shared
// report model, so a log of any size shows at once. Read-only, both scroll
// bars, no wrapping; a line too long to scroll to is cut into rows, each
// continuation marked in the margin. The compiler's message lines are tinted
// by kind and marked in the margin by shape. Text is selected with the mouse
// (Shift extends), Ctrl+A selects all and Ctrl+C copies; F8 and Shift+F8 go
// to the next and previous message line; a context menu offers them all.
// WM_GETTEXT gives the whole text shown, lines ended by CR LF, and
// EM_GETFIRSTVISIBLELINE the first row in sight, as a text box does. Text is given
// as shown, tabs as blanks.
class ReportView {
public:
    ReportView(HWND parent, int id);
    ~ReportView();
    ReportView(const ReportView&) = delete;
    ReportView& operator=(const ReportView&) = delete;

    HWND Handle() const { return window_; }
    // Replaces the whole text, shows every line and goes back to the top left.
    void SetReport(report::ReportText text);
    const report::ReportText& Report() const { return text_; }
    void SetFont(HFONT font);
    HFONT Font() const { return font_; }
    std::size_t FirstVisibleRow() const { return firstRow_; }
    // The selected text, lines ended by CR LF; empty when nothing is selected.
    std::wstring SelectedText() const;
    void SelectAll();
    // Puts the selection, or the whole text when there is none, on the clipboard.
    void Copy() const;
    // Selects the whole line and scrolls it to the middle of the view.
    void SelectLine(std::size_t line);
    // Selects the next or previous message line after or before the caret; false when there is none.
    bool GoToNextMessage();
    bool GoToPreviousMessage();
    // Selects the next match after the selection, or the previous one before
    // it, going round the end; false when the text has none.
    bool Find(const std::wstring& text, bool forward);
    // Shows only the message lines, each with its line number, or every line again.
    void SetMessagesOnly(bool messagesOnly);
    bool MessagesOnly() const { return rows_.Shown() == report::ShownRows::Lines::MessagesOnly; }

private:
    // A place on the screen: a row and a column of its displayed characters.
    struct Place {
        std::size_t row = 0;
        std::size_t column = 0;
        auto operator<=>(const Place&) const = default;
    };

    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void Paint();
    void PaintGutter(HDC context, std::size_t row, int top, int gutter);
    void MeasureFont();
    void UpdateScrollBars();
    void ScrollTo(std::size_t firstRow, int left);
    void Scroll(int bar, int request);
    void ScrollByKey(WPARAM key);
    std::wstring WholeText() const;
    std::wstring TextBetween(Place from, Place to) const;
    int VisibleRows() const;
    int GutterWidth() const;
    int TextLeft() const;
    // The row as shown: tabs stand as blanks up to the next multiple of eight.
    std::wstring DisplayedRow(std::size_t row) const;
    Place PlaceAt(int x, int y) const;
    // Between the screen and the text: the line and the byte in it.
    report::ShownRows::Place TextPlace(Place place) const;
    Place ShownPlace(report::ShownRows::Place place) const;
    std::size_t CaretLine() const;
    // Selects between the places and scrolls the selection into sight.
    void Select(report::ShownRows::Place from, report::ShownRows::Place to, bool centre);
    void ShowContextMenu(LPARAM screenPoint);

    HWND window_ = nullptr;
    HFONT font_ = nullptr;
    report::ReportText text_;
    report::ShownRows rows_;
    int lineHeight_ = 16;
    int charWidth_ = 8;
    std::size_t firstRow_ = 0;
    int left_ = 0; // pixels scrolled sideways
    int wheelRemainder_ = 0;
    Place anchor_, caret_;
    bool selecting_ = false;
};
