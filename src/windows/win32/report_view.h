#pragma once

#include <functional>
#include <memory>
#include <string>

#include <windows.h>

#include "report/report_load.h"
#include "report/report_text.h"
#include "report/shown_rows.h"
#include "report/shown_search.h"

// The report's text area: paints only the rows in sight from the shared
// report model, so a log of any size shows at once. Read-only, both scroll
// bars, no wrapping; a line too long to scroll to is cut into rows, each
// continuation marked in the margin. The compiler's message lines are tinted
// by kind and marked in the margin by shape. The mouse and the keys move the
// caret and select (Shift extends), Ctrl+A selects all and Ctrl+C copies; F8 and Shift+F8 go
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
    // Replaces the text with the one the load reads: what is read in the first
    // few milliseconds shows at once, the rest in slices between the window's
    // messages, the rows growing as the lines are found. A read failure of a
    // later slice shows in an error box and ends the load there.
    void Load(std::unique_ptr<report::ReportLoad> load);
    bool Loading() const { return load_ != nullptr; }
    // Runs attempt as more lines are found, until it says it is done (true);
    // at once for a whole text, and a last time when the load ends.
    void WhenIndexed(std::function<bool()> attempt);
    // The work stops while the window is hidden and goes on when it shows again.
    void Resume();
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
    // The same in slices between the window's messages, going on as more
    // lines are found; done is told the outcome. A new search, a new text and
    // StopFind drop the one under way.
    void StartFind(const std::wstring& text, bool forward, std::function<void(bool found)> done);
    void StopFind();
    bool Finding() const { return search_ != nullptr || findPending_; }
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
    void MoveByKey(WPARAM key);
    // Scrolls as little as shows the caret.
    void FollowCaret();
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
    // Reads, indexes and searches for about this long.
    void Work(DWORD milliseconds);
    // Takes in the lines found since the last slice.
    void Grow();
    void EndLoad();
    void BeginFind();
    void EndFind(bool found);
    std::size_t SearchStart(bool forward) const;
    void StartWork();

    HWND window_ = nullptr;
    std::unique_ptr<report::ReportLoad> load_;
    std::function<bool()> whenIndexed_;
    std::unique_ptr<report::ShownSearch> search_;
    std::function<void(bool)> findDone_;
    std::size_t needleBytes_ = 0;
    // A search asked for before the report's encoding is known.
    std::wstring findText_;
    bool findForward_ = true;
    bool findPending_ = false;
    bool working_ = false;
    int gutterWidth_ = 0;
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
