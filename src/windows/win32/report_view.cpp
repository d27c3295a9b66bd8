#include "windows/win32/report_view.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "report/line_look.h"
#include "report/tab_columns.h"
#include "windows/win32/command_ids.h"

using report::MessageKind;
using report::ReportViewModel;

namespace {

// Scroll bar positions are ints; a longer report scrolls in proportion.
constexpr std::size_t ScrollRange = 1u << 30;
constexpr int TextMargin = 2;
constexpr int ClipboardAttempts = 20;
// The work on a report is done between the window's messages, a slice at a
// time, on the timer's messages, which come after input and painting: input
// waits no longer than one slice. The first slice runs at once, so a small
// report shows, and a search in it ends, before the call returns.
constexpr std::chrono::milliseconds WorkTime{20};
constexpr std::chrono::milliseconds FirstWorkTime{20};
constexpr UINT_PTR WorkTimer = 1;
// The clipboard's and the edit control's line end.
constexpr std::u16string_view LineEnd = u"\r\n";

SCROLLINFO ScrollInfo(UINT mask)
{
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = mask;
    return info;
}

// UTF-16 either way: wchar_t is 16 bits wide on Windows.
std::wstring Wide(const std::u16string& text) { return {text.begin(), text.end()}; }

std::u16string_view Utf16(const std::wstring& text)
{
    return {reinterpret_cast<const char16_t*>(text.data()), text.size()};
}

COLORREF ColourRef(report::Rgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

report::Rgb RgbOf(COLORREF colour)
{
    return {GetRValue(colour), GetGValue(colour), GetBValue(colour)};
}

void FillArea(HDC context, const RECT& area, COLORREF colour)
{
    SetBkColor(context, colour);
    ExtTextOutW(context, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
}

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

void ReportView::SetReport(report::ReportText text)
{
    model_.SetText(std::move(text));
    firstRow_ = 0;
    left_ = 0;
    selecting_ = false;
    UpdateScrollBars();
    InvalidateRect(Handle(), nullptr, TRUE);
}

void ReportView::Load(std::unique_ptr<report::ReportLoad> load)
{
    SetReport({});
    AfterWork(model_.Load(std::move(load), FirstWorkTime));
}

void ReportView::WhenIndexed(std::function<bool()> attempt)
{
    model_.WhenIndexed(std::move(attempt));
    Shown();
}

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
        model_.StopFind();
        return;
    }
    AfterWork(model_.Work(WorkTime));
}

void ReportView::AfterWork(const ReportViewModel::WorkDone& done)
{
    if (done.grown) {
        UpdateScrollBars();
        // Rows below the screen change nothing on it, but the margin widens with the line numbers.
        if (done.rowsBefore <= firstRow_ + VisibleRows() + 1 || GutterWidth() != gutterWidth_)
            InvalidateRect(Handle(), nullptr, TRUE);
        gutterWidth_ = GutterWidth();
    }
    Shown();
    if (done.found && findDone_)
        findDone_(*done.found);
    StartWork();
}

void ReportView::SetFont(HFONT font)
{
    font_ = font;
    MeasureFont();
    UpdateScrollBars();
    InvalidateRect(Handle(), nullptr, TRUE);
}

void ReportView::MeasureFont()
{
    HDC context = GetDC(Handle());
    HGDIOBJ previous = SelectObject(context, font_ ? font_ : GetStockObject(SYSTEM_FIXED_FONT));
    TEXTMETRICW metrics{};
    GetTextMetricsW(context, &metrics);
    SelectObject(context, previous);
    ReleaseDC(Handle(), context);
    lineHeight_ = std::max<int>(1, metrics.tmHeight + metrics.tmExternalLeading);
    charWidth_ = std::max<int>(1, metrics.tmAveCharWidth);
}

std::size_t ReportView::VisibleRows() const
{
    RECT client;
    GetClientRect(Handle(), &client);
    return std::size_t(std::max(1, static_cast<int>(client.bottom / lineHeight_)));
}

int ReportView::GutterWidth() const
{
    return (model_.HasMarks() ? lineHeight_ : 0) + charWidth_ * static_cast<int>(model_.NumberCharacters());
}

int ReportView::TextLeft() const { return GutterWidth() + TextMargin; }

void ReportView::UpdateScrollBars()
{
    RECT client;
    GetClientRect(Handle(), &client);
    const std::size_t rows = model_.Rows().RowCount();
    const std::size_t page = VisibleRows();
    // Always shown, as the design has them; disabled while all is in sight.
    SCROLLINFO vertical = ScrollInfo(SIF_ALL | SIF_DISABLENOSCROLL);
    if (rows <= ScrollRange) {
        vertical.nMax = static_cast<int>(rows ? rows - 1 : 0);
        vertical.nPage = static_cast<UINT>(page);
        vertical.nPos = static_cast<int>(firstRow_);
    } else {
        vertical.nMax = static_cast<int>(ScrollRange - 1);
        vertical.nPage = static_cast<UINT>(std::max<std::size_t>(1, page * ScrollRange / rows));
        vertical.nPos = static_cast<int>(firstRow_ * (ScrollRange / 1024) / (rows / 1024));
    }
    SetScrollInfo(Handle(), SB_VERT, &vertical, TRUE);

    const std::size_t widest = std::min(model_.Rows().LongestRowBytes(), ScrollRange / 64);
    SCROLLINFO horizontal = ScrollInfo(SIF_ALL | SIF_DISABLENOSCROLL);
    horizontal.nMax = static_cast<int>(widest) * charWidth_ + TextLeft() + TextMargin;
    horizontal.nPage = static_cast<UINT>(std::max(1L, client.right));
    horizontal.nPos = left_;
    SetScrollInfo(Handle(), SB_HORZ, &horizontal, TRUE);
}

void ReportView::ScrollTo(std::size_t firstRow, int left)
{
    const std::size_t rows = model_.Rows().RowCount();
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

void ReportView::Shown()
{
    const ReportViewModel::Sight sight = model_.TakeSight();
    if (sight == ReportViewModel::Sight::None)
        return;
    const Spot spot = model_.SightSpot(sight);
    RECT client;
    GetClientRect(Handle(), &client);
    const double room = std::max(charWidth_, static_cast<int>(client.right) - TextLeft() - TextMargin);
    const double x = spot.row < model_.Rows().RowCount() ? ColumnX(spot.row, spot.unit) : 0;
    ScrollTo(report::TopRowFor(sight, firstRow_, VisibleRows(), model_.Rows().RowCount(), model_.CaretSpot().row),
             static_cast<int>(std::ceil(report::LeftFor(sight, left_, room, x, charWidth_))));
    InvalidateRect(Handle(), nullptr, TRUE);
}

void ReportView::OnScroll(int bar, int request)
{
    SCROLLINFO info = ScrollInfo(SIF_ALL | SIF_TRACKPOS);
    GetScrollInfo(Handle(), bar, &info);
    if (bar == SB_HORZ) {
        int target = left_;
        switch (request) {
        case SB_LINELEFT: target -= charWidth_; break;
        case SB_LINERIGHT: target += charWidth_; break;
        case SB_PAGELEFT: target -= static_cast<int>(info.nPage); break;
        case SB_PAGERIGHT: target += static_cast<int>(info.nPage); break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION: target = info.nTrackPos; break;
        case SB_LEFT: target = 0; break;
        case SB_RIGHT: target = info.nMax; break;
        }
        ScrollTo(firstRow_, target);
        return;
    }
    const std::size_t rows = model_.Rows().RowCount();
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

void ReportView::OnMouseWheel(int delta)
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
    SetCapture(Handle());
    InvalidateRect(Handle(), nullptr, TRUE);
}

void ReportView::OnMouseMove(LPARAM point)
{
    if (!selecting_)
        return;
    const Spot spot = SpotAt(GET_X_LPARAM(point), GET_Y_LPARAM(point));
    if (spot == model_.CaretSpot())
        return;
    model_.DragTo(spot);
    // Dragging past an edge scrolls the text along.
    if (spot.row < firstRow_ || spot.row >= firstRow_ + VisibleRows())
        ScrollTo(spot.row < firstRow_ ? spot.row : spot.row + 1 - VisibleRows(), left_);
    InvalidateRect(Handle(), nullptr, TRUE);
}

void ReportView::OnLButtonUp(bool released)
{
    if (!selecting_)
        return;
    selecting_ = false;
    if (released)
        ReleaseCapture();
}

void ReportView::PaintRow(HDC context, std::size_t row, int top, int textLeft, int right)
{
    const std::wstring text = DisplayedRow(row);
    if (const MessageKind kind = model_.Text().Kind(model_.Rows().RowAt(row).line); kind != MessageKind::None)
        FillArea(context, RECT{GutterWidth(), top, right, top + lineHeight_},
                 ColourRef(report::MessageTint(RgbOf(GetSysColor(COLOR_WINDOW)), kind)));
    SetTextColor(context, GetSysColor(COLOR_WINDOWTEXT));
    ExtTextOutW(context, textLeft, top, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
    const auto selected = model_.SelectedInRow(row);
    if (!selected)
        return;
    // The selected part drawn again over the highlight; the font has one width.
    const std::u16string decoded = model_.RowText(row);
    const std::size_t start = std::min(report::ColumnOfUnit(decoded, selected->from), text.size());
    const std::size_t end = std::min(report::ColumnOfUnit(decoded, selected->to), text.size());
    const int left = textLeft + static_cast<int>(start) * charWidth_;
    const int width = static_cast<int>(end - start + (selected->lineEnd ? 1 : 0)) * charWidth_;
    const RECT area{left, top, left + width, top + lineHeight_};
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
    const std::size_t first = firstRow_ + static_cast<std::size_t>(paint.rcPaint.top / lineHeight_);
    const std::size_t last = std::min(model_.Rows().RowCount(),
                                      firstRow_ + static_cast<std::size_t>(paint.rcPaint.bottom / lineHeight_) + 1);
    const int saved = SaveDC(context);
    IntersectClipRect(context, gutter, 0, client.right, client.bottom);
    SetBkMode(context, TRANSPARENT);
    for (std::size_t row = first; row < last; ++row)
        PaintRow(context, row, static_cast<int>(row - firstRow_) * lineHeight_, TextLeft() - left_, client.right);
    // The caret, where the keys move it from.
    const Spot caret = model_.CaretSpot();
    if (GetFocus() == Handle() && caret.row >= first && caret.row < last) {
        const int x = TextLeft() - left_ + ColumnX(caret.row, caret.unit);
        const int top = static_cast<int>(caret.row - firstRow_) * lineHeight_;
        FillArea(context, RECT{x, top, x + 1, top + lineHeight_}, GetSysColor(COLOR_WINDOWTEXT));
    }
    RestoreDC(context, saved);
    if (gutter > 0) {
        FillArea(context, RECT{0, paint.rcPaint.top, gutter, paint.rcPaint.bottom}, GetSysColor(COLOR_BTNFACE));
        for (std::size_t row = first; row < last; ++row)
            PaintGutter(context, row, static_cast<int>(row - firstRow_) * lineHeight_, gutter);
    }
    SelectObject(context, previous);
    EndPaint(Handle(), &paint);
}

// The margin: the kind's mark, a hook where a cut line goes on, and the
// line numbers when only the message lines show.
void ReportView::PaintGutter(HDC context, std::size_t row, int top, int gutter)
{
    const report::ShownRows::Row shown = model_.Rows().RowAt(row);
    const int numbers = gutter - (model_.HasMarks() ? lineHeight_ : 0);
    if (numbers > 0 && shown.piece == 0) {
        const std::wstring number = std::to_wstring(shown.line + 1);
        RECT area{0, top, numbers - charWidth_ / 2, top + lineHeight_};
        SetBkMode(context, TRANSPARENT);
        SetTextColor(context, GetSysColor(COLOR_BTNTEXT));
        DrawTextW(context, number.c_str(), static_cast<int>(number.size()), &area,
                  DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    const int size = std::max(3, static_cast<int>(std::lround(lineHeight_ * report::MarkShare)));
    const int left = numbers + (lineHeight_ - size) / 2;
    const RECT box{left, top + (lineHeight_ - size) / 2, left + size, top + (lineHeight_ - size) / 2 + size};
    const MessageKind kind = model_.Text().Kind(shown.line);
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    HBRUSH brush = CreateSolidBrush(ColourRef(report::KindColour(kind, RgbOf(GetSysColor(COLOR_WINDOW)))));
    HGDIOBJ previousPen = SelectObject(context, pen);
    HGDIOBJ previousBrush = SelectObject(context, brush);
    switch (report::MarkOf(kind, shown.piece > 0)) {
    case report::Mark::None: break;
    case report::Mark::Square: Rectangle(context, box.left, box.top, box.right, box.bottom); break;
    case report::Mark::Triangle: {
        const POINT corners[] = {{(box.left + box.right) / 2, box.top}, {box.right, box.bottom - 1},
                                 {box.left, box.bottom - 1}};
        Polygon(context, corners, 3);
        break;
    }
    case report::Mark::Circle: Ellipse(context, box.left, box.top, box.right, box.bottom); break;
    case report::Mark::Continuation: {
        // A hook: down and to the right.
        const int stem = box.left + size / 4;
        const int foot = box.top + size * 7 / 10;
        const POINT down[] = {{stem, box.top}, {stem, foot}, {box.right, foot}};
        const POINT head[] = {{box.right - size * 3 / 10, box.top + size * 4 / 10}, {box.right, foot},
                              {box.right - size * 3 / 10, box.bottom}};
        Polyline(context, down, 3);
        Polyline(context, head, 3);
        break;
    }
    }
    SelectObject(context, previousBrush);
    SelectObject(context, previousPen);
    DeleteObject(brush);
    DeleteObject(pen);
}

std::wstring ReportView::DisplayedRow(std::size_t row) const { return Wide(report::ExpandTabs(model_.RowText(row))); }

int ReportView::ColumnX(std::size_t row, std::size_t unit) const
{
    return static_cast<int>(report::ColumnOfUnit(model_.RowText(row), unit)) * charWidth_;
}

ReportView::Spot ReportView::SpotAt(int x, int y) const
{
    const std::size_t rows = model_.Rows().RowCount();
    if (rows == 0 || (y < 0 && firstRow_ == 0))
        return {};
    const std::size_t row = y < 0 ? firstRow_ - 1 : firstRow_ + static_cast<std::size_t>(y / lineHeight_);
    if (row >= rows)
        return {rows - 1, model_.RowUnits(rows - 1)};
    const int offset = x + left_ - TextLeft();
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
    findDone_ = std::move(done);
    AfterWork(model_.StartFind(Utf16(text), forward, FirstWorkTime));
}

void ReportView::Copy() const
{
    if (!model_.CanCopy())
        return;
    const std::wstring text = Wide(model_.SelectedText(LineEnd));
    // Another program may hold the clipboard open for a moment.
    int attempts = 0;
    while (!OpenClipboard(Handle())) {
        if (++attempts == ClipboardAttempts)
            return;
        Sleep(10);
    }
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
        text.copy(copy, text.size());
        copy[text.size()] = L'\0';
        GlobalUnlock(memory);
        if (!SetClipboardData(CF_UNICODETEXT, memory))
            GlobalFree(memory);
    }
    CloseClipboard();
}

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
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, point.x, point.y, 0, Handle(), nullptr);
    DestroyMenu(menu);
}

void ReportView::OnCommand(int id)
{
    switch (id) {
    case command_id::CopyText: Copy(); return;
    case command_id::SelectAllText: model_.SelectAll(); break;
    case command_id::NextMessage: model_.GoToNextMessage(); break;
    case command_id::PreviousMessage: model_.GoToPreviousMessage(); break;
    case command_id::MessagesOnly:
        model_.SetMessagesOnly(!model_.MessagesOnly());
        left_ = 0;
        UpdateScrollBars();
        break;
    // The find bar belongs to the window.
    case command_id::FindText: PostMessageW(GetParent(Handle()), WM_COMMAND, command_id::FindText, 0); return;
    }
    Shown();
    InvalidateRect(Handle(), nullptr, TRUE);
}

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

void ReportView::OnSize()
{
    UpdateScrollBars();
    ScrollTo(firstRow_, left_);
}

LRESULT ReportView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_TIMER: OnTimer(wParam); return 0;
    case WM_SIZE: OnSize(); return 0;
    case WM_VSCROLL: OnScroll(SB_VERT, LOWORD(wParam)); return 0;
    case WM_HSCROLL: OnScroll(SB_HORZ, LOWORD(wParam)); return 0;
    case WM_MOUSEWHEEL: OnMouseWheel(GET_WHEEL_DELTA_WPARAM(wParam)); return 0;
    case WM_KEYDOWN: OnKeyDown(wParam); return 0;
    case WM_LBUTTONDOWN: OnLButtonDown(lParam, wParam); return 0;
    case WM_MOUSEMOVE: OnMouseMove(lParam); return 0;
    case WM_LBUTTONUP: OnLButtonUp(true); return 0;
    case WM_CAPTURECHANGED: OnLButtonUp(false); return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(Handle(), nullptr, TRUE); return 0;
    case WM_CONTEXTMENU: OnContextMenu(lParam); return 0;
    case WM_COMMAND: OnCommand(LOWORD(wParam)); return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case EM_GETFIRSTVISIBLELINE: return static_cast<LRESULT>(firstRow_);
    case WM_GETTEXTLENGTH:
        return static_cast<LRESULT>(std::min<std::size_t>(model_.ShownText(LineEnd).size(), INT_MAX));
    case WM_GETTEXT: return OnGetText(wParam, lParam);
    case WM_SETFONT: SetFont(reinterpret_cast<HFONT>(wParam)); return 0;
    case WM_GETFONT: return reinterpret_cast<LRESULT>(font_);
    }
    return Default(message, wParam, lParam);
}
