#include "windows_win32/report_view.h"

#include <windowsx.h>

#include <algorithm>
#include <limits>

#include "windows_win32/command_ids.h"

namespace {

// Scroll bar positions are ints; a longer report scrolls in proportion.
constexpr std::size_t ScrollRange = 1u << 30;
constexpr int TextMargin = 2;

SCROLLINFO ScrollInfo(UINT mask)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = mask;
    return info;
}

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
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), window_class::ReportView, &windowClass)) {
        windowClass.cbSize = sizeof windowClass;
        windowClass.style = CS_HREDRAW | CS_VREDRAW;
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_IBEAM);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
        windowClass.lpszClassName = window_class::ReportView;
        RegisterClassExW(&windowClass);
    }
    CreateWindowExW(WS_EX_CLIENTEDGE, window_class::ReportView, L"",
                    WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_HSCROLL | WS_TABSTOP, 0, 0, 0, 0, parent,
                    reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr), this);
}

ReportView::~ReportView()
{
    if (window_)
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
}

void ReportView::SetReport(report::ReportText text)
{
    text_ = std::move(text);
    firstLine_ = 0;
    left_ = 0;
    UpdateScrollBars();
    InvalidateRect(window_, nullptr, TRUE);
}

void ReportView::SetFont(HFONT font)
{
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
    lineHeight_ = std::max<int>(1, metrics.tmHeight + metrics.tmExternalLeading);
    charWidth_ = std::max<int>(1, metrics.tmAveCharWidth);
}

int ReportView::VisibleLines() const
{
    RECT client;
    GetClientRect(window_, &client);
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
        vertical.nMax = static_cast<int>(lines ? lines - 1 : 0);
        vertical.nPage = static_cast<UINT>(page);
        vertical.nPos = static_cast<int>(firstLine_);
    } else {
        vertical.nMax = static_cast<int>(ScrollRange - 1);
        vertical.nPage = static_cast<UINT>(std::max<std::size_t>(1, page * ScrollRange / lines));
        vertical.nPos = static_cast<int>(firstLine_ * (ScrollRange / 1024) / (lines / 1024));
    }
    SetScrollInfo(window_, SB_VERT, &vertical, TRUE);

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
    firstLine = std::min(firstLine, lines > page ? lines - page : 0);
    SCROLLINFO horizontal = ScrollInfo(SIF_RANGE | SIF_PAGE);
    GetScrollInfo(window_, SB_HORZ, &horizontal);
    left = std::clamp(left, 0, std::max(0, horizontal.nMax - static_cast<int>(horizontal.nPage) + 1));
    if (firstLine == firstLine_ && left == left_)
        return;
    firstLine_ = firstLine;
    left_ = left;
    UpdateScrollBars();
    InvalidateRect(window_, nullptr, TRUE);
}

void ReportView::Scroll(int bar, int request)
{
    SCROLLINFO info = ScrollInfo(SIF_ALL | SIF_TRACKPOS);
    GetScrollInfo(window_, bar, &info);
    const int page = static_cast<int>(info.nPage);
    if (bar == SB_VERT) {
        const std::size_t lines = text_.LineCount();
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
        ScrollTo(target, left_);
    } else {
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
    const bool control = GetKeyState(VK_CONTROL) < 0;
    switch (key) {
    case VK_UP: Scroll(SB_VERT, SB_LINEUP); break;
    case VK_DOWN: Scroll(SB_VERT, SB_LINEDOWN); break;
    case VK_PRIOR: Scroll(SB_VERT, SB_PAGEUP); break;
    case VK_NEXT: Scroll(SB_VERT, SB_PAGEDOWN); break;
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
    for (std::size_t line = first; line < last; ++line) {
        const std::u16string text = text_.Line(line);
        const std::wstring_view wide = AsWide(text);
        const int top = static_cast<int>(line - firstLine_) * lineHeight_;
        TabbedTextOutW(context, TextMargin - left_, top, wide.data(), static_cast<int>(wide.size()), 0, nullptr,
                       TextMargin - left_);
    }
    SelectObject(context, previous);
    EndPaint(window_, &paint);
}

std::wstring ReportView::WholeText() const
{
    std::wstring whole;
    for (std::size_t line = 0; line < text_.LineCount(); ++line) {
        if (line)
            whole += L"\r\n";
        whole += AsWide(text_.Line(line));
    }
    return whole;
}

LRESULT CALLBACK ReportView::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* view = static_cast<ReportView*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        view->window_ = window;
        SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(view));
    }
    auto* view = reinterpret_cast<ReportView*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (!view)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        SetWindowLongPtrW(window, GWLP_USERDATA, 0);
        view->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    return view->HandleMessage(message, wParam, lParam);
}

LRESULT ReportView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_SIZE:
        UpdateScrollBars();
        ScrollTo(firstLine_, left_);
        return 0;
    case WM_VSCROLL: Scroll(SB_VERT, LOWORD(wParam)); return 0;
    case WM_HSCROLL: Scroll(SB_HORZ, LOWORD(wParam)); return 0;
    case WM_MOUSEWHEEL: {
        wheelRemainder_ += GET_WHEEL_DELTA_WPARAM(wParam);
        UINT linesPerNotch = 3;
        SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &linesPerNotch, 0);
        const int notches = wheelRemainder_ / WHEEL_DELTA;
        wheelRemainder_ %= WHEEL_DELTA;
        const long long step = -static_cast<long long>(notches) * linesPerNotch;
        ScrollTo(step < 0 ? (firstLine_ > static_cast<std::size_t>(-step) ? firstLine_ + step : 0)
                          : firstLine_ + static_cast<std::size_t>(step),
                 left_);
        return 0;
    }
    case WM_KEYDOWN: ScrollByKey(wParam); return 0;
    case WM_LBUTTONDOWN: SetFocus(window_); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case WM_GETTEXTLENGTH: return static_cast<LRESULT>(std::min<std::size_t>(WholeText().size(), INT_MAX));
    case WM_GETTEXT: {
        if (wParam == 0)
            return 0;
        const std::wstring whole = WholeText();
        const std::size_t length = std::min<std::size_t>(whole.size(), wParam - 1);
        whole.copy(reinterpret_cast<wchar_t*>(lParam), length);
        reinterpret_cast<wchar_t*>(lParam)[length] = L'\0';
        return static_cast<LRESULT>(length);
    }
    case WM_SETFONT: SetFont(reinterpret_cast<HFONT>(wParam)); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    }
    return DefWindowProcW(window_, message, wParam, lParam);
}
