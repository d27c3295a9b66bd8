/*
 * Draws a report in a scrolling child window and turns keys, mouse and menu choices into calls on
 * model_, which holds the text, the caret and the selection. After a change of place, Shown asks
 * the model what must come into sight and scrolls there. Loading and searching run in slices: Load
 * and StartFind do the first one at once, OnTimer does the others, and AfterWork brings the
 * screen, the find callback and the timer up to date after each. The scroll range must follow the
 * model's rows, so UpdateContent comes before the scrolling that depends on it.
 */
#include "windows/win32/report_view.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "report/line_look.h"
#include "report/tab_columns.h"
#include "toolkit/win32/clipboard.h"
#include "windows/win32/command_ids.h"
#include "windows/win32/report_margin.h"

using report::MessageKind;
using report::ReportViewModel;

namespace {

// Pixels left free on both sides of the text.
constexpr int TextMargin = 2;
// The work on a report is done between the window's messages, a slice at a
// time, on the timer's messages, which come after input and painting: input
// waits no longer than one slice. The first slice runs at once, so a small
// report shows, and a search in it ends, before the call returns.
constexpr std::chrono::milliseconds WorkTime{20};
constexpr std::chrono::milliseconds FirstWorkTime{20};
constexpr UINT_PTR WorkTimer = 1;
// The clipboard's and the edit control's line end.
constexpr std::u16string_view LineEnd = u"\r\n";

// UTF-16 either way: wchar_t is 16 bits wide on Windows.
std::wstring Wide(const std::u16string& text) { return {text.begin(), text.end()}; }

// Borrows the string's characters, so the string must outlive the result.
std::u16string_view Utf16(const std::wstring& text)
{
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

// An opaque text output without text fills the area without a brush to create and delete. The
// context keeps the colour as its background colour.
void FillArea(HDC context, const RECT& area, COLORREF colour)
{
    SetBkColor(context, colour);
    ExtTextOutW(context, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}

// Ctrl makes a difference only to Home and End; a key that does not move the caret gives no value.
std::optional<ReportViewModel::Move> MoveOfKey(WPARAM key, bool control)
{
    using Move = ReportViewModel::Move;
    switch (key) {
    case VK_UP: return Move::Up;
    case VK_DOWN: return Move::Down;
    case VK_PRIOR: return Move::PageUp;
    case VK_NEXT: return Move::PageDown;
    case VK_LEFT: return Move::Left;
    case VK_RIGHT: return Move::Right;
    case VK_HOME: return control ? Move::TextStart : Move::RowStart;
    case VK_END: return control ? Move::TextEnd : Move::RowEnd;
    }
    return std::nullopt;
}

} // namespace

ReportView::ReportView(HWND parent, int id)
{
    WNDCLASSEXW windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    windowClass.lpszClassName = window_class::ReportView;
    Create(windowClass, WS_EX_CLIENTEDGE, L"", WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, 0, 0,
           0, 0, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)));
}

// The rows are counted anew before scrolling to the top. A drag in progress ends here, because its
// spots belong to the old text.
void ReportView::SetReport(report::ReportText text)
{
    model_.SetText(std::move(text));
    selecting_ = false;
    UpdateContent();
    ScrollTo(0, 0);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void ReportView::Load(std::unique_ptr<report::ReportLoad> load)
{
    // The old report is emptied first, so its rows and selection do not linger while the new one
    // is read.
    SetReport({});
    AfterWork(model_.Load(std::move(load), FirstWorkTime));
}

void ReportView::WhenIndexed(std::function<bool()> attempt)
{
    model_.WhenIndexed(std::move(attempt));
    Shown();
}

// Brings the timer into line with the model: it starts when there is work and the view is visible,
// and stops when the work is done. working_ records whether the timer runs, so repeated calls do
// no harm.
void ReportView::StartWork()
{
    if (!working_ && model_.Working() && IsWindowVisible(Handle())) {
        SetTimer(Handle(), WorkTimer, USER_TIMER_MINIMUM, nullptr);
        working_ = true;
    } else if (working_ && !model_.Working()) {
        KillTimer(Handle(), WorkTimer);
        working_ = false;
    }
}

void ReportView::OnTimer(WPARAM timer)
{
    if (timer != WorkTimer)
        return;
    if (!IsWindowVisible(Handle())) {
        // A closed window does no work; a load goes on when it shows again.
        KillTimer(Handle(), WorkTimer);
        working_ = false;
        // A search is dropped for good, while a load stays in the model and can go on later.
        model_.StopFind();
        return;
    }
    AfterWork(model_.Work(WorkTime));
}

// The order matters: the new rows widen the scroll range before Shown scrolls to one of them, and
// the find callback runs once the place found is in sight. StartWork comes last, so it also sees
// work that the callback has begun.
void ReportView::AfterWork(const ReportViewModel::WorkDone& done)
{
    if (done.grown)
        UpdateContent();
    if (done.ChangesScreen(FirstRow(), VisibleRows()))
        InvalidateRect(Handle(), nullptr, TRUE);
    Shown();
    if (done.found && findDone_)
        findDone_(*done.found);
    StartWork();
}

// Borrows the font: whoever sets it must keep it alive until another is set or the view is gone.
// With null, the system's fixed font is measured and drawn instead.
void ReportView::SetFont(HFONT font)
{
    font_ = font;
    MeasureFont();
}

void ReportView::MeasureFont()
{
    HDC context = GetDC(Handle());
    HGDIOBJ previous = SelectObject(context, font_ ? font_ : GetStockObject(SYSTEM_FIXED_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(context, &metrics);
    SelectObject(context, previous);
    ReleaseDC(Handle(), context);
    // At least 1, because SpotAt divides by it. One width stands for all characters, which holds
    // for fixed-pitch fonts only.
    charWidth_ = std::max<int>(1, metrics.tmAveCharWidth);
    SetMetrics(metrics.tmHeight + metrics.tmExternalLeading, charWidth_);
    UpdateContent();
}

// The marks take a square of the row's height and the numbers a column of whole characters. With
// rows of 16, characters 8 wide and 5 number characters this is 16 + 40 = 56, and the text starts
// at 58.
int ReportView::GutterWidth() const
{
    return (model_.HasMarks() ? LineHeight() : 0) + charWidth_ * static_cast<int>(model_.NumberCharacters());
}

int ReportView::TextLeft() const { return GutterWidth() + TextMargin; }

void ReportView::UpdateContent()
{
    // The cap of 16,777,216 keeps the width in pixels within an int for characters up to 127
    // pixels wide.
    const std::size_t widest = std::min<std::size_t>(model_.Rows().LongestRowBytes(), 1u << 24);
    SetContent(model_.Rows().RowCount(), static_cast<int>(widest) * charWidth_ + TextLeft() + TextMargin);
}

// Scrolls to what the model wants seen, if anything, and repaints. The repaint is needed even when
// nothing scrolls, since the caret or the selection may have changed.
void ReportView::Shown()
{
    const ReportViewModel::Sight sight = model_.TakeSight();
    if (sight == ReportViewModel::Sight::None)
        return;
    // Showing a hidden line shows every line again.
    UpdateContent();
    const Spot spot = model_.SightSpot(sight);
    RECT client;
    GetClientRect(Handle(), &client);
    // At least one character wide, however narrow the window is.
    const double room = std::max(charWidth_, static_cast<int>(client.right) - TextLeft() - TextMargin);
    // An empty report has no row to measure, so its spot counts as the left edge.
    const double x = spot.row < model_.Rows().RowCount() ? ColumnX(spot.row, spot.unit) : 0;
    ScrollTo(report::TopRowFor(sight, FirstRow(), VisibleRows(), model_.Rows().RowCount(), model_.CaretSpot().row),
             static_cast<int>(std::ceil(report::LeftFor(sight, Left(), room, x, charWidth_))));
    InvalidateRect(Handle(), nullptr, TRUE);
}

// The Ctrl shortcuts are tried before the movement keys. Shift is passed on to extend the
// selection, and the number of visible rows sets the length of a page; if the model reports no
// move, nothing is redrawn.
void ReportView::OnKeyDown(WPARAM key)
{
    const bool control = GetKeyState(VK_CONTROL) < 0;
    if (control && key == 'A')
        OnCommand(command_id::SelectAllText);
    else if (control && (key == 'C' || key == VK_INSERT))
        Copy();
    else if (const auto move = MoveOfKey(key, control); move && model_.MoveCaret(*move, GetKeyState(VK_SHIFT) < 0,
                                                                                   VisibleRows()))
        Shown();
}

void ReportView::OnLButtonDown(LPARAM point, WPARAM keys)
{
    SetFocus(Handle());
    model_.PressAt(SpotAt(GET_X_LPARAM(point), GET_Y_LPARAM(point)), keys & MK_SHIFT);
    selecting_ = true;
    // With the mouse captured, a drag goes on outside the view, where the coordinates can be
    // negative.
    SetCapture(Handle());
    InvalidateRect(Handle(), nullptr, TRUE);
}

// Moves within the same spot are ignored, which saves repainting. With 20 visible rows from row
// 10, a drag to row 30 scrolls to 30 + 1 - 20 = 11, making row 30 the last one in view.
void ReportView::OnMouseMove(LPARAM point)
{
    if (!selecting_)
        return;
    const Spot spot = SpotAt(GET_X_LPARAM(point), GET_Y_LPARAM(point));
    if (spot == model_.CaretSpot())
        return;
    model_.DragTo(spot);
    // Dragging past an edge scrolls the text along.
    if (spot.row < FirstRow() || spot.row >= FirstRow() + VisibleRows())
        ScrollTo(spot.row < FirstRow() ? spot.row : spot.row + 1 - VisibleRows(), Left());
    InvalidateRect(Handle(), nullptr, TRUE);
}

// released is true for a button let go and false when the capture was lost in another way.
// ReleaseCapture itself brings a WM_CAPTURECHANGED back here, so selecting_ is cleared first and
// the second call returns at once.
void ReportView::OnLButtonUp(bool released)
{
    if (!selecting_)
        return;
    selecting_ = false;
    if (released)
        ReleaseCapture();
}

// Paints in layers: the tint of a message line, the whole text over it, then the selected part
// once more in the highlight colours. The text is drawn without a background, so the tint shows
// through; OnPaint sets that mode.
void ReportView::PaintRow(HDC context, std::size_t row, int top, int textLeft, int right)
{
    const std::wstring text = DisplayedRow(row);
    if (const MessageKind kind = model_.Text().Kind(model_.Rows().RowAt(row).line); kind != MessageKind::None)
        FillArea(context, RECT{GutterWidth(), top, right, top + LineHeight()},
                 ColourRef(report::MessageTint(RgbOf(GetSysColor(COLOR_WINDOW)), kind)));
    SetTextColor(context, GetSysColor(COLOR_WINDOWTEXT));
    ExtTextOutW(context, textLeft, top, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
    const auto selected = model_.SelectedInRow(row);
    if (!selected)
        return;
    // The selected part drawn again over the highlight; the font has one width.
    const std::u16string decoded = model_.RowText(row);
    // The selection counts UTF-16 units, but the screen shows columns, and a tab is one unit that
    // can fill several. The limits keep both ends inside the displayed text.
    const std::size_t start = std::min(report::ColumnOfUnit(decoded, selected->from), text.size());
    const std::size_t end = std::min(report::ColumnOfUnit(decoded, selected->to), text.size());
    const int left = textLeft + static_cast<int>(start) * charWidth_;
    // A selected line end shows as one more column: columns 3 to 7 with the line end are 5
    // characters wide.
    const int width = static_cast<int>(end - start + (selected->lineEnd ? 1 : 0)) * charWidth_;
    const RECT area{left, top, left + width, top + LineHeight()};
    SetBkColor(context, GetSysColor(COLOR_HIGHLIGHT));
    SetTextColor(context, GetSysColor(COLOR_HIGHLIGHTTEXT));
    ExtTextOutW(context, left, top, ETO_OPAQUE, &area, text.data() + start, static_cast<UINT>(end - start), nullptr);
}

void ReportView::OnPaint()
{
    PAINTSTRUCT paint;
    HDC context = BeginPaint(Handle(), &paint);
    HGDIOBJ previous = SelectObject(context, font_ ? font_ : GetStockObject(SYSTEM_FIXED_FONT));
    RECT client;
    GetClientRect(Handle(), &client);
    const int gutter = GutterWidth();
    const int height = LineHeight();
    // Only the rows touched by the update area are drawn. With rows of 16 and an area from 40 to
    // 100, these are the third to the seventh visible row: 40 / 16 = 2, and 100 / 16 + 1 = 7 is
    // the end, not included.
    const std::size_t first = FirstRow() + static_cast<std::size_t>(paint.rcPaint.top / height);
    const std::size_t last =
        std::min(model_.Rows().RowCount(), FirstRow() + static_cast<std::size_t>(paint.rcPaint.bottom / height) + 1);
    const auto topOf = [&](std::size_t row) { return static_cast<int>(row - FirstRow()) * height; };
    // The clipping keeps text that is scrolled to the left out of the margin. RestoreDC lifts it
    // again, as the margin is painted afterwards.
    const int saved = SaveDC(context);
    IntersectClipRect(context, gutter, 0, client.right, client.bottom);
    SetBkMode(context, TRANSPARENT);
    for (std::size_t row = first; row < last; ++row)
        PaintRow(context, row, topOf(row), TextLeft() - Left(), client.right);
    // The caret, where the keys move it from.
    const Spot caret = model_.CaretSpot();
    // Drawn only with the focus, which is why WM_SETFOCUS and WM_KILLFOCUS repaint the view.
    if (GetFocus() == Handle() && caret.row >= first && caret.row < last) {
        const int x = TextLeft() - Left() + ColumnX(caret.row, caret.unit);
        FillArea(context, RECT{x, topOf(caret.row), x + 1, topOf(caret.row) + height}, GetSysColor(COLOR_WINDOWTEXT));
    }
    RestoreDC(context, saved);
    if (gutter > 0) {
        FillArea(context, RECT{0, paint.rcPaint.top, gutter, paint.rcPaint.bottom}, GetSysColor(COLOR_BTNFACE));
        const int numbers = gutter - (model_.HasMarks() ? height : 0);
        for (std::size_t row = first; row < last; ++row)
            PaintReportMargin(context, model_, row, topOf(row), numbers, height, charWidth_);
    }
    SelectObject(context, previous);
    EndPaint(Handle(), &paint);
}

std::wstring ReportView::DisplayedRow(std::size_t row) const { return Wide(report::ExpandTabs(model_.RowText(row))); }

// Measured from the start of the text, not of the window; to get a place on screen, add TextLeft
// and take off Left.
int ReportView::ColumnX(std::size_t row, std::size_t unit) const
{
    return static_cast<int>(report::ColumnOfUnit(model_.RowText(row), unit)) * charWidth_;
}

// Finds the caret place nearest to a point, which may lie outside the window. Above the first row
// of the report it gives the start of the text, and below the last row the end of it.
ReportView::Spot ReportView::SpotAt(int x, int y) const
{
    const std::size_t rows = model_.Rows().RowCount();
    if (rows == 0 || (y < 0 && FirstRow() == 0))
        return {};
    // Above the window this is the row just before the top one, so dragging upward scrolls one row
    // at a time.
    const std::size_t row = y < 0 ? FirstRow() - 1 : FirstRow() + static_cast<std::size_t>(y / LineHeight());
    if (row >= rows)
        return {rows - 1, model_.RowUnits(rows - 1)};
    const int offset = x + Left() - TextLeft();
    // Rounds to the nearer edge of a character: with a width of 8, an offset of 11 gives column 1
    // and 12 gives column 2.
    const std::size_t column = offset <= 0 ? 0 : static_cast<std::size_t>((offset + charWidth_ / 2) / charWidth_);
    return {row, report::UnitOfColumn(model_.RowText(row), column)};
}

void ReportView::SelectLine(std::size_t line)
{
    model_.SelectLine(line);
    Shown();
}

void ReportView::GoToNextMessage()
{
    model_.GoToNextMessage();
    Shown();
}

void ReportView::GoToPreviousMessage()
{
    model_.GoToPreviousMessage();
    Shown();
}

void ReportView::StartFind(const std::wstring& text, bool forward, std::function<void(bool found)> done)
{
    // Set before the search starts, because the first slice may already end it and call back from
    // within AfterWork. It replaces the callback of an earlier search.
    findDone_ = std::move(done);
    AfterWork(model_.StartFind(Utf16(text), forward, FirstWorkTime));
}

void ReportView::Copy() const
{
    if (model_.CanCopy())
        PutOnClipboard(Handle(), Wide(model_.SelectedText(LineEnd)));
}

// The shortcuts after the tab character are mere labels here; the keys themselves are handled in
// OnKeyDown and in the window's accelerator table.
void ReportView::OnContextMenu(LPARAM screenPoint)
{
    POINT point{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
    if (point.x == -1 && point.y == -1) {
        // From the keyboard: at the text area's corner.
        point = {0, 0};
        ClientToScreen(Handle(), &point);
    }
    const auto enabled = [](bool on) { return UINT(MF_STRING | (on ? MF_ENABLED : MF_GRAYED)); };
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, enabled(model_.CanCopy()), command_id::CopyText, L"Kopiuj\tCtrl+C");
    AppendMenuW(menu, enabled(model_.CanSelectAll()), command_id::SelectAllText, L"Zaznacz wszystko\tCtrl+A");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, enabled(model_.CanGoToMessage()), command_id::NextMessage, L"Następny komunikat\tF8");
    AppendMenuW(menu, enabled(model_.CanGoToMessage()), command_id::PreviousMessage, L"Poprzedni komunikat\tShift+F8");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, command_id::FindText, L"Szukaj...\tCtrl+F");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | (model_.MessagesOnly() ? MF_CHECKED : MF_UNCHECKED), command_id::MessagesOnly,
                L"Tylko komunikaty");
    // Without TPM_RETURNCMD the choice arrives as a WM_COMMAND to this view and is carried out by
    // OnCommand.
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, point.x, point.y, 0, Handle(), nullptr);
    DestroyMenu(menu);
}

// Copying and opening the find bar return early, as they change nothing in the view; the other
// choices end in Shown and a repaint.
void ReportView::OnCommand(int id)
{
    switch (id) {
    case command_id::CopyText: Copy(); return;
    case command_id::SelectAllText: model_.SelectAll(); break;
    case command_id::NextMessage: model_.GoToNextMessage(); break;
    case command_id::PreviousMessage: model_.GoToPreviousMessage(); break;
    case command_id::MessagesOnly:
        model_.SetMessagesOnly(!model_.MessagesOnly());
        // The switch changes how many rows there are, so the range is set anew before the scroll
        // position is fitted to it.
        UpdateContent();
        ScrollTo(FirstRow(), 0);
        break;
    // The find bar belongs to the window.
    case command_id::FindText: PostMessageW(GetParent(Handle()), WM_COMMAND, command_id::FindText, 0); return;
    }
    Shown();
    InvalidateRect(Handle(), nullptr, TRUE);
}

// size counts the closing null as well: with a size of 5, a text of 10 characters gives 4
// characters and the null, and returns 4. With 0 nothing is written.
LRESULT ReportView::OnGetText(WPARAM size, LPARAM buffer) const
{
    if (size == 0)
        return 0;
    const std::wstring whole = Wide(model_.ShownText(LineEnd));
    const std::size_t length = std::min<std::size_t>(whole.size(), size - 1);
    whole.copy(reinterpret_cast<wchar_t*>(buffer), length);
    reinterpret_cast<wchar_t*>(buffer)[length] = L'\0';
    return static_cast<LRESULT>(length);
}

LRESULT ReportView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_KEYDOWN: OnKeyDown(wParam); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(lParam, wParam); return 0;
    case WM_MOUSEMOVE: OnMouseMove(lParam); return 0;
    case WM_LBUTTONUP: OnLButtonUp(true); return 0;
    // Another window took the mouse, so the drag ends without a release.
    case WM_CAPTURECHANGED: OnLButtonUp(false); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(Handle(), nullptr, TRUE); return 0;
    case WM_CONTEXTMENU: OnContextMenu(lParam); return 0;
    case WM_COMMAND: OnCommand(LOWORD(wParam)); return 0;
    // Leaves the arrow keys to the view where a dialog's key handling would use them to move
    // between controls.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_GETTEXTLENGTH:
        // The same text with the same line ends as WM_GETTEXT copies, so the caller can size its
        // buffer by it, adding one for the null.
        return static_cast<LRESULT>(std::min<std::size_t>(model_.ShownText(LineEnd).size(), INT_MAX));
    case WM_GETTEXT: return OnGetText(wParam, lParam);
    case WM_SETFONT: SetFont(reinterpret_cast<HFONT>(wParam)); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    }
    // What is not handled here goes on to RowView, whose scroll position and row height the code
    // above relies on.
    return RowView::HandleMessage(message, wParam, lParam);
}
