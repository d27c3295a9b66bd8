/*
 * Draws a scrollable, selectable text view in its own Win32 window class. Windows calls Procedure,
 * which finds the object through the window's user data and passes the message to HandleMessage;
 * from there it reaches painting, scrolling, selecting or copying. Positions are a line of the
 * report and a column of its displayed form, so painting, hit testing and copying share
 * DisplayedLine and must keep agreeing on it. Scroll requests end in ScrollTo, which limits the
 * position and redraws. Font measurements and scroll bar ranges are stored state: refresh the
 * measurements first, then the bars, then scroll.
 */
#include "windows_win32/report_view.h"

#include <windowsx.h>

#include <algorithm>
#include <limits>

#include "toolkit/error_box.h"
#include "windows_win32/command_ids.h"

namespace {

// Scroll bar positions are ints; a longer report scrolls in proportion.
constexpr std::size_t ScrollRange = 1u << 30;
constexpr int TextMargin = 2;
constexpr std::size_t TabWidth = 8;
// With the 10 ms pause between tries, Copy gives up after about 190 ms.
constexpr int ClipboardAttempts = 20;

SCROLLINFO ScrollInfo(UINT mask)
{
    // Zeroing matters as much as the size: fields a caller leaves unset go to the system as 0.
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = mask;
    return info;
}

// The result is a view without a copy, so the string passed in must outlive it.
std::wstring_view AsWide(const std::u16string& text)
{
    // UTF-16 either way: wchar_t is 16 bits wide on Windows.
    return {reinterpret_cast<const wchar_t*>(text.data()), text.size()};
}

} // namespace

ReportView::ReportView(HWND parent, int id)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    // The class is registered by the first view in the process; later views find it and skip this.
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), window_class::ReportView, &windowClass)) {
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
        // Win32 takes a system colour index plus one in place of a real brush, and nothing has to
        // be freed.
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = window_class::ReportView;
        RegisterClassExW(&windowClass);
    }
    // Passing this as the creation parameter lets Procedure set window_ during WM_NCCREATE, before
    // the call returns, so the returned handle is not needed. The size starts at zero and the bars
    // are worked out again on WM_SIZE.
    CreateWindowExW(WS_EX_CLIENTEDGE, window_class::ReportView, L"",
                    WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, 0, 0, 0, 0, parent,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this);
}

ReportView::~ReportView()
{
    // The window can outlive this object. With the pointer cleared, Procedure sends later messages
    // to the default handler instead of a destroyed view. window_ is already null if the window
    // went first.
    if (window_)
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
}

void ReportView::SetReport(report::ReportText text)
{
    // Position and selection refer to the old text, so they are reset before UpdateScrollBars
    // reads them.
    text_ = std::move(text);
    firstLine_ = 0;
    left_ = 0;
    anchor_ = caret_ = {};
    UpdateScrollBars();
    InvalidateRect(window_, nullptr, TRUE);
}

void ReportView::SetFont(HFONT font)
{
    // The font is borrowed: the view never deletes it, so it must stay valid while set. Measuring
    // comes before the scroll bars, which are computed from lineHeight_ and charWidth_.
    font_ = font;
    MeasureFont();
    UpdateScrollBars();
    InvalidateRect(window_, nullptr, TRUE);
}

void ReportView::MeasureFont()
{
    HDC context = GetDC(window_);
    HGDIOBJ previous = SelectObject(context, font_ ? font_ : GetStockObject(SYSTEM_FIXED_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(context, &metrics);
    SelectObject(context, previous);
    ReleaseDC(window_, context);
    // Both sizes are divisors in VisibleLines, Paint and PlaceAt, so they must not be 0.
    lineHeight_ = std::max<int>(1, metrics.tmHeight + metrics.tmExternalLeading);
    charWidth_ = std::max<int>(1, metrics.tmAveCharWidth);
}

int ReportView::VisibleLines() const
{
    RECT client;
    GetClientRect(window_, &client);
    // Counts whole lines: a height of 100 with 16-pixel lines gives 6. The minimum of 1 keeps page
    // scrolling moving in a very low window.
    return std::max(1, static_cast<int>(client.bottom / lineHeight_));
}

void ReportView::UpdateScrollBars()
{
    RECT client;
    GetClientRect(window_, &client);
    const std::size_t lines = text_.LineCount();
    const std::size_t page = static_cast<std::size_t>(VisibleLines());
    // Always shown, as the design has them; disabled while all is in sight.
    SCROLLINFO vertical = ScrollInfo(SIF_ALL | SIF_DISABLENOSCROLL);
    if (lines <= ScrollRange) {
        // nMax is inclusive, so 100 lines give the range 0 to 99.
        vertical.nMax = static_cast<int>(lines ? lines - 1 : 0);
        vertical.nPage = static_cast<UINT>(page);
        vertical.nPos = static_cast<int>(firstLine_);
    } else {
        vertical.nMax = static_cast<int>(ScrollRange - 1);
        vertical.nPage = static_cast<UINT>(std::max<std::size_t>(1, page * ScrollRange / lines));
        vertical.nPos = static_cast<int>(firstLine_ * (ScrollRange / 1024) / (lines / 1024));
    }
    SetScrollInfo(window_, SB_VERT, &vertical, TRUE);

    // The cap of 2^24 characters keeps the pixel width below within an int for characters up to
    // 127 pixels wide.
    const std::size_t widest = std::min<std::size_t>(text_.LongestLineBytes(), ScrollRange / 64);
    SCROLLINFO horizontal = ScrollInfo(SIF_ALL | SIF_DISABLENOSCROLL);
    horizontal.nMax = static_cast<int>(widest) * charWidth_ + 2 * TextMargin;
    horizontal.nPage = static_cast<UINT>(std::max(1L, client.right));
    horizontal.nPos = left_;
    SetScrollInfo(window_, SB_HORZ, &horizontal, TRUE);
}

void ReportView::ScrollTo(std::size_t firstLine, int left)
{
    const std::size_t lines = text_.LineCount();
    const std::size_t page = static_cast<std::size_t>(VisibleLines());
    // The last page stays full: with 100 lines and 30 in sight, the top line is at most 70. A
    // report shorter than the page stays at 0.
    firstLine = std::min(firstLine, lines > page ? lines - page : 0);
    SCROLLINFO horizontal = ScrollInfo(SIF_RANGE | SIF_PAGE);
    GetScrollInfo(window_, SB_HORZ, &horizontal);
    // The limit comes from the range last set on the bar, so UpdateScrollBars must have run for
    // the current text, font and size. A range to 804 with a page of 300 lets left go up to 505.
    left = std::clamp(left, 0, std::max(0, horizontal.nMax - static_cast<int>(horizontal.nPage) + 1));
    // Nothing is redrawn when the position stays the same; a caller that changed something else,
    // such as the selection, must invalidate the window itself.
    if (firstLine == firstLine_ && left == left_)
        return;
    firstLine_ = firstLine;
    left_ = left;
    UpdateScrollBars();
    InvalidateRect(window_, nullptr, TRUE);
}

void ReportView::Scroll(int bar, int request)
{
    // The thumb position is read from the bar because the scroll message carries just 16 bits of
    // it.
    SCROLLINFO info = ScrollInfo(SIF_ALL | SIF_TRACKPOS);
    GetScrollInfo(window_, bar, &info);
    const int page = static_cast<int>(info.nPage);
    if (bar == SB_VERT) {
        const std::size_t lines = text_.LineCount();
        // Requests not named here, such as the one that ends a scroll, give a step of 0 and leave
        // the view where it is.
        const long long step = request == SB_LINEUP ? -1 : request == SB_LINEDOWN ? 1
                               : request == SB_PAGEUP ? -VisibleLines() : request == SB_PAGEDOWN ? VisibleLines() : 0;
        std::size_t target = firstLine_;
        if (request == SB_THUMBTRACK || request == SB_THUMBPOSITION)
            target = lines <= ScrollRange ? static_cast<std::size_t>(info.nTrackPos)
                                          : static_cast<std::size_t>(info.nTrackPos) * (lines / 1024) /
                                                (ScrollRange / 1024);
        else if (request == SB_TOP)
            target = 0;
        else if (request == SB_BOTTOM)
            target = lines;
        else if (step < 0)
            target = firstLine_ > static_cast<std::size_t>(-step) ? firstLine_ + step : 0;
        else
            target = firstLine_ + static_cast<std::size_t>(step);
        // The target may lie past the last possible top line, as it does for SB_BOTTOM; ScrollTo
        // brings it back. Going up is stopped at 0 above, because the unsigned line number would
        // wrap.
        ScrollTo(target, left_);
    } else {
        // Targets here may be negative or too far right; ScrollTo clamps them.
        int target = left_;
        switch (request) {
        case SB_LINELEFT: target -= charWidth_; break;
        case SB_LINERIGHT: target += charWidth_; break;
        case SB_PAGELEFT: target -= page; break;
        case SB_PAGERIGHT: target += page; break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: target = info.nTrackPos; break;
        case SB_LEFT: target = 0; break;
        case SB_RIGHT: target = info.nMax; break;
        }
        ScrollTo(firstLine_, target);
    }
}

void ReportView::ScrollByKey(WPARAM key)
{
    // The high bit of the key state means pressed, which makes the value negative.
    const bool control = GetKeyState(VK_CONTROL) < 0;
    switch (key) {
    case VK_UP: Scroll(SB_VERT, SB_LINEUP); break;
    case VK_DOWN: Scroll(SB_VERT, SB_LINEDOWN); break;
    case VK_PRIOR: Scroll(SB_VERT, SB_PAGEUP); break;
    case VK_NEXT: Scroll(SB_VERT, SB_PAGEDOWN); break;
    // Home and End move sideways on their own; with Ctrl they go to the start or end of the
    // report.
    case VK_HOME: control ? Scroll(SB_VERT, SB_TOP) : Scroll(SB_HORZ, SB_LEFT); break;
    case VK_END: control ? Scroll(SB_VERT, SB_BOTTOM) : Scroll(SB_HORZ, SB_RIGHT); break;
    case VK_LEFT: Scroll(SB_HORZ, SB_LINELEFT); break;
    case VK_RIGHT: Scroll(SB_HORZ, SB_LINERIGHT); break;
    }
}

void ReportView::Paint()
{
    PAINTSTRUCT paint;
    HDC context = BeginPaint(window_, &paint);
    HGDIOBJ previous = SelectObject(context, font_ ? font_ : GetStockObject(SYSTEM_FIXED_FONT));
    SetTextColor(context, GetSysColor(COLOR_WINDOWTEXT));
    SetBkMode(context, TRANSPARENT);
    const std::size_t first = firstLine_ + static_cast<std::size_t>(paint.rcPaint.top / lineHeight_);
    const std::size_t last = std::min(text_.LineCount(),
                                      firstLine_ + static_cast<std::size_t>(paint.rcPaint.bottom / lineHeight_) + 1);
    // The caret lies before the anchor after dragging upwards, so the two are put in order first.
    const Place from = std::min(anchor_, caret_);
    const Place to = std::max(anchor_, caret_);
    for (std::size_t line = first; line < last; ++line) {
        const std::wstring text = DisplayedLine(line);
        const int top = static_cast<int>(line - firstLine_) * lineHeight_;
        ExtTextOutW(context, TextMargin - left_, top, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
        if (from == to || line < from.line || line > to.line)
            continue;
        // The selected part drawn again over the highlight; the font has one width.
        const std::size_t start = line == from.line ? std::min(from.column, text.size()) : 0;
        const std::size_t end = line == to.line ? std::min(to.column, text.size()) : text.size();
        // A selection running on to the next line is highlighted one character further, standing
        // for the line break. This also makes selected empty lines visible. Columns 2 to 5 at 8
        // pixels give (3 + 1) * 8 = 32 pixels.
        const bool throughEnd = line != to.line;
        const int left = TextMargin - left_ + static_cast<int>(start) * charWidth_;
        RECT area{left, top, left + static_cast<int>(end - start + (throughEnd ? 1 : 0)) * charWidth_, top + lineHeight_};
        // ETO_OPAQUE fills the area with this colour even though the background mode is
        // transparent.
        SetBkColor(context, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(context, GetSysColor(COLOR_HIGHLIGHTTEXT));
        ExtTextOutW(context, left, top, ETO_OPAQUE, &area, text.data() + start, static_cast<UINT>(end - start), nullptr);
        SetTextColor(context, GetSysColor(COLOR_WINDOWTEXT));
    }
    SelectObject(context, previous);
    EndPaint(window_, &paint);
}

std::wstring ReportView::DisplayedLine(std::size_t line) const
{
    // The view below points into this string, so it must stay alive until the function returns its
    // copy.
    const std::u16string decoded = text_.Line(line);
    const std::wstring_view text = AsWide(decoded);
    if (text.find(L'\t') == std::wstring_view::npos)
        return std::wstring(text);
    // The length built so far is the current column: in "ab", tab, "c" the tab adds 6 blanks and c
    // lands in column 8. A tab already at a multiple of 8 adds a full 8.
    std::wstring shown;
    for (const wchar_t c : text)
        if (c == L'\t')
            shown.append(TabWidth - shown.size() % TabWidth, L' ');
        else
            shown += c;
    return shown;
}

ReportView::Place ReportView::PlaceAt(int x, int y) const
{
    const std::size_t lines = text_.LineCount();
    if (lines == 0)
        return {};
    // Negative y arrives while the mouse is captured above the window. It needs its own case
    // because integer division would round -1 / 16 to 0, the first visible line.
    const long long row = y < 0 ? -1 : y / lineHeight_;
    if (row < 0 && firstLine_ == 0)
        return {};
    // A point above the view means the line just before the first one in sight, which makes a drag
    // scroll up by one line.
    std::size_t line = row < 0 ? firstLine_ - 1 : firstLine_ + static_cast<std::size_t>(row);
    if (line >= lines)
        return {lines - 1, DisplayedLine(lines - 1).size()};
    const int offset = x + left_ - TextMargin;
    // Rounds to the nearest gap between characters: at 8 pixels each, offset 11 gives column 1 and
    // offset 12 gives column 2.
    const std::size_t column = offset <= 0 ? 0 : static_cast<std::size_t>((offset + charWidth_ / 2) / charWidth_);
    return {line, std::min(column, DisplayedLine(line).size())};
}

// Expects from not to come after to; SelectedText puts them in order.
std::wstring ReportView::TextBetween(Place from, Place to) const
{
    std::wstring text;
    for (std::size_t line = from.line; line <= to.line && line < text_.LineCount(); ++line) {
        const std::wstring shown = DisplayedLine(line);
        const std::size_t start = line == from.line ? std::min(from.column, shown.size()) : 0;
        const std::size_t end = line == to.line ? std::min(to.column, shown.size()) : shown.size();
        // The break goes before a line, not after it, so the text ends with CR LF only when the
        // selection stops at column 0 of a later line.
        if (line != from.line)
            text += L"\r\n";
        text.append(shown, start, end - start);
    }
    return text;
}

std::wstring ReportView::SelectedText() const
{
    if (anchor_ == caret_)
        return {};
    return TextBetween(std::min(anchor_, caret_), std::max(anchor_, caret_));
}

void ReportView::SelectAll()
{
    anchor_ = {};
    const std::size_t lines = text_.LineCount();
    // The column counts displayed characters, tabs expanded, as in PlaceAt. The view is not
    // scrolled to the caret.
    caret_ = lines ? Place{lines - 1, DisplayedLine(lines - 1).size()} : Place{};
    InvalidateRect(window_, nullptr, TRUE);
}

void ReportView::Copy() const
{
    // The text is built before the clipboard is opened, so a long report does not keep other
    // programs waiting for it.
    const std::wstring text = anchor_ == caret_ ? WholeText() : SelectedText();
    // Another program may hold the clipboard open for a moment.
    int attempts = 0;
    while (!OpenClipboard(window_)) {
        if (++attempts == ClipboardAttempts)
            return;
        Sleep(10);
    }
    // Emptying also makes this window the clipboard's owner, and so must come before
    // SetClipboardData.
    EmptyClipboard();
    // The clipboard requires movable memory for this format; the extra character is the
    // terminating null.
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
        text.copy(copy, text.size());
        copy[text.size()] = L'\0';
        GlobalUnlock(memory);
        // On success the system owns the memory and it must not be freed here; on failure it is
        // still ours.
        if (!SetClipboardData(CF_UNICODETEXT, memory))
            GlobalFree(memory);
    }
    CloseClipboard();
}

void ReportView::ShowContextMenu(LPARAM screenPoint)
{
    POINT point{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
    if (point.x == -1 && point.y == -1) {
        // From the keyboard: at the text area's corner.
        point = {0, 0};
        ClientToScreen(window_, &point);
    }
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, command_id::CopyText, L"Kopiuj\tCtrl+C");
    AppendMenuW(menu, MF_STRING, command_id::SelectAllText, L"Zaznacz wszystko\tCtrl+A");
    // The choice comes back to this window as WM_COMMAND, where HandleMessage runs the same Copy
    // and SelectAll as the keys do.
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, point.x, point.y, 0, window_, nullptr);
    DestroyMenu(menu);
}

std::wstring ReportView::WholeText() const
{
    // Expands the whole report on each call, which costs time and memory in proportion to its
    // length.
    std::wstring whole;
    for (std::size_t line = 0; line < text_.LineCount(); ++line) {
        if (line)
            whole += L"\r\n";
        whole += DisplayedLine(line);
    }
    return whole;
}

LRESULT CALLBACK ReportView::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Messages that arrive before this one find no view and get default handling. window_ has to
    // be set here because HandleMessage already passes it on for this same message.
    if (message == WM_NCCREATE) {
        auto* view = static_cast<ReportView*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        view->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
    }
    auto* view = reinterpret_cast<ReportView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!view)
        return DefWindowProcW(window, message, wParam, lParam);
    // The last message a window gets. Clearing window_ keeps the destructor from using a dead
    // handle.
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        view->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // An error must not unwind through the system's code that called us.
    LRESULT result = 0;
    // The result stays 0 if HandleMessage does not finish.
    toolkit::RunCommand([&] { result = view->HandleMessage(message, wParam, lParam); });
    return result;
}

LRESULT ReportView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_SIZE:
        // The bars come first because ScrollTo reads the new horizontal limit from them. ScrollTo
        // then pulls the text back if a larger window would show space past its end.
        UpdateScrollBars();
        ScrollTo(firstLine_, left_);
        return 0;
    case WM_VSCROLL: Scroll(SB_VERT, LOWORD(wParam)); return 0;
    case WM_HSCROLL: Scroll(SB_HORZ, LOWORD(wParam)); return 0;
    case WM_MOUSEWHEEL: {
        // Fine wheels send parts of a notch, which add up here: three deltas of 40 make one notch
        // of 120, and two of 80 make one notch with 40 left over.
        wheelRemainder_ += GET_WHEEL_DELTA_WPARAM(wParam);
        UINT linesPerNotch = 3;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &linesPerNotch, 0);
        const int notches = wheelRemainder_ / WHEEL_DELTA;
        wheelRemainder_ %= WHEEL_DELTA;
        // Turning the wheel away from the user gives a positive delta and moves towards the top,
        // hence the minus. The cast keeps the product signed, as linesPerNotch is unsigned.
        const long long step = -static_cast<long long>(notches) * linesPerNotch;
        ScrollTo(step < 0 ? (firstLine_ > static_cast<std::size_t>(-step) ? firstLine_ + step : 0)
                          : firstLine_ + static_cast<std::size_t>(step),
                 left_);
        return 0;
    }
    case WM_KEYDOWN:
        if (GetKeyState(VK_CONTROL) < 0 && wParam == 'A')
            SelectAll();
        else if (GetKeyState(VK_CONTROL) < 0 && (wParam == 'C' || wParam == VK_INSERT))
            Copy();
        else
            ScrollByKey(wParam);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(window_);
        // With Shift the old anchor stays, so the click extends the selection.
        caret_ = PlaceAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (!(wParam & MK_SHIFT))
            anchor_ = caret_;
        selecting_ = true;
        // Capture keeps mouse moves coming while the pointer is outside the window, which dragging
        // past an edge depends on.
        SetCapture(window_);
        InvalidateRect(window_, nullptr, TRUE);
        return 0;
    case WM_MOUSEMOVE:
        if (selecting_) {
            const Place place = PlaceAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            if (place != caret_) {
                caret_ = place;
                // Dragging past an edge scrolls the text along.
                if (place.line < firstLine_ || place.line >= firstLine_ + static_cast<std::size_t>(VisibleLines()))
                    ScrollTo(place.line < firstLine_ ? place.line : place.line + 1 - VisibleLines(), left_);
                InvalidateRect(window_, nullptr, TRUE);
            }
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (selecting_) {
            // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED back into this case.
            // That message also ends the drag when another window takes the capture.
            selecting_ = false;
            if (message == WM_LBUTTONUP)
                ReleaseCapture();
        }
        return 0;
    case WM_CONTEXTMENU: ShowContextMenu(lParam); return 0;
    case WM_COMMAND:
        if (LOWORD(wParam) == command_id::CopyText)
            Copy();
        else if (LOWORD(wParam) == command_id::SelectAllText)
            SelectAll();
        return 0;
    // In a dialog this brings the arrow keys here instead of moving the focus; Tab still moves it.
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(std::min<std::size_t>(WholeText().size(), INT_MAX));
    case WM_GETTEXT: {
        // With no room even for the null, wParam - 1 below would wrap to a huge length.
        if (wParam == 0)
            return 0;
        const std::wstring whole = WholeText();
        // wParam counts the terminating null: room for 5 gives at most 4 characters, and 4 is
        // returned.
        const std::size_t length = std::min<std::size_t>(whole.size(), wParam - 1);
        whole.copy(reinterpret_cast<wchar_t*>(lParam), length);
        reinterpret_cast<wchar_t*>(lParam)[length] = L'\0';
        return static_cast<LRESULT>(length);
    }
    case WM_SETFONT: SetFont(reinterpret_cast<HFONT>(wParam)); return 0;
    // Null here means no font was set and the system's fixed font is used for drawing.
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}
