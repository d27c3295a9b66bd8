#include "toolkit/win32/row_view.h"

#include <algorithm>

namespace {

// Scroll bar positions are ints; a longer count of rows scrolls in proportion.
constexpr std::size_t ScrollRange = 1u << 30;

SCROLLINFO ScrollInfo(UINT mask)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = mask;
    return info;
}

} // namespace

std::size_t RowView::VisibleRows() const
{
    RECT client;
    GetClientRect(Handle(), &client);
    return std::size_t(std::max(1, static_cast<int>(client.bottom / lineHeight_)));
}

void RowView::SetContent(std::size_t rows, int width)
{
    rowCount_ = rows;
    contentWidth_ = width;
    UpdateScrollBars();
}

void RowView::SetMetrics(int lineHeight, int step)
{
    lineHeight_ = std::max(1, lineHeight);
    step_ = std::max(1, step);
    UpdateScrollBars();
    InvalidateRect(Handle(), nullptr, TRUE);
}

void RowView::UpdateScrollBars()
{
    RECT client;
    GetClientRect(Handle(), &client);
    const std::size_t rows = rowCount_;
    SCROLLINFO vertical = ScrollInfo(SIF_ALL | SIF_DISABLENOSCROLL);
    if (rows <= ScrollRange) {
        vertical.nMax = static_cast<int>(rows ? rows - 1 : 0);
        vertical.nPage = static_cast<UINT>(VisibleRows());
        vertical.nPos = static_cast<int>(firstRow_);
    } else {
        vertical.nMax = static_cast<int>(ScrollRange - 1);
        vertical.nPage = static_cast<UINT>(std::max<std::size_t>(1, VisibleRows() * ScrollRange / rows));
        vertical.nPos = static_cast<int>(firstRow_ * (ScrollRange / 1024) / (rows / 1024));
    }
    SetScrollInfo(Handle(), SB_VERT, &vertical, TRUE);
    SCROLLINFO horizontal = ScrollInfo(SIF_ALL | SIF_DISABLENOSCROLL);
    horizontal.nMax = contentWidth_;
    horizontal.nPage = static_cast<UINT>(std::max(1L, client.right));
    horizontal.nPos = left_;
    SetScrollInfo(Handle(), SB_HORZ, &horizontal, TRUE);
}

void RowView::ScrollTo(std::size_t firstRow, int left)
{
    const std::size_t rows = rowCount_;
    const std::size_t page = VisibleRows();
    firstRow = std::min(firstRow, rows > page ? rows - page : 0);
    SCROLLINFO horizontal = ScrollInfo(SIF_RANGE | SIF_PAGE);
    GetScrollInfo(Handle(), SB_HORZ, &horizontal);
    left = std::clamp(left, 0, std::max(0, horizontal.nMax - static_cast<int>(horizontal.nPage) + 1));
    if (firstRow == firstRow_ && left == left_)
        return;
    firstRow_ = firstRow;
    left_ = left;
    UpdateScrollBars();
    InvalidateRect(Handle(), nullptr, TRUE);
}

void RowView::OnSize()
{
    UpdateScrollBars();
    ScrollTo(firstRow_, left_);
}

void RowView::OnVerticalScroll(int request)
{
    SCROLLINFO info = ScrollInfo(SIF_ALL | SIF_TRACKPOS);
    GetScrollInfo(Handle(), SB_VERT, &info);
    const std::size_t rows = rowCount_;
    const std::size_t page = VisibleRows();
    std::size_t target = firstRow_;
    switch (request) {
    case SB_LINEUP: target = firstRow_ > 0 ? firstRow_ - 1 : 0; break;
    case SB_LINEDOWN: target = firstRow_ + 1; break;
    case SB_PAGEUP: target = firstRow_ > page ? firstRow_ - page : 0; break;
    case SB_PAGEDOWN: target = firstRow_ + page; break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
        target = rows <= ScrollRange ? static_cast<std::size_t>(info.nTrackPos)
                                     : static_cast<std::size_t>(info.nTrackPos) * (rows / 1024) / (ScrollRange / 1024);
        break;
    case SB_TOP: target = 0; break;
    case SB_BOTTOM: target = rows; break;
    }
    ScrollTo(target, left_);
}

void RowView::OnHorizontalScroll(int request)
{
    SCROLLINFO info = ScrollInfo(SIF_ALL | SIF_TRACKPOS);
    GetScrollInfo(Handle(), SB_HORZ, &info);
    int target = left_;
    switch (request) {
    case SB_LINELEFT: target -= step_; break;
    case SB_LINERIGHT: target += step_; break;
    case SB_PAGELEFT: target -= static_cast<int>(info.nPage); break;
    case SB_PAGERIGHT: target += static_cast<int>(info.nPage); break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: target = info.nTrackPos; break;
    case SB_LEFT: target = 0; break;
    case SB_RIGHT: target = info.nMax; break;
    }
    ScrollTo(firstRow_, target);
}

void RowView::OnMouseWheel(int delta)
{
    wheelRemainder_ += delta;
    UINT linesPerNotch = 3;
    SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &linesPerNotch, 0);
    const int notches = wheelRemainder_ / WHEEL_DELTA;
    wheelRemainder_ %= WHEEL_DELTA;
    const long long step = -static_cast<long long>(notches) * linesPerNotch;
    ScrollTo(step < 0 ? (firstRow_ > static_cast<std::size_t>(-step) ? firstRow_ + step : 0)
                      : firstRow_ + static_cast<std::size_t>(step),
             left_);
}

LRESULT RowView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: OnSize(); return 0;
    case WM_VSCROLL: OnVerticalScroll(LOWORD(wParam)); return 0;
    case WM_HSCROLL: OnHorizontalScroll(LOWORD(wParam)); return 0;
    case WM_MOUSEWHEEL: OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
    case EM_GETFIRSTVISIBLELINE: return static_cast<LRESULT>(firstRow_);
    }
    return Default(message, wParam, lParam);
}
