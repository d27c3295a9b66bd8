#include "windows/win32/report_view.h"

#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/errors.h"
#include "toolkit/error_box.h"
#include "windows/win32/command_ids.h"

using report::MessageKind;

namespace {

// Scroll bar positions are ints; a longer report scrolls in proportion.
constexpr std::size_t ScrollRange = 1u << 30;
constexpr int TextMargin = 2;
constexpr std::size_t TabWidth = 8;
constexpr int ClipboardAttempts = 20;
// How strongly a message line's kind colours its background, on a light and a dark base.
constexpr double LightTint = 0.18;
constexpr double DarkTint = 0.38;
// The margin's marks, as a share of the line's height.
constexpr double MarkSize = 0.6;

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

std::size_t NextColumn(std::size_t column, wchar_t c)
{
    return c == L'\t' ? (column / TabWidth + 1) * TabWidth : column + 1;
}

std::size_t ColumnOfUnit(std::wstring_view decoded, std::size_t unit)
{
    std::size_t column = 0;
    for (std::size_t i = 0; i < std::min(unit, decoded.size()); ++i)
        column = NextColumn(column, decoded[i]);
    return column;
}

std::size_t UnitOfColumn(std::wstring_view decoded, std::size_t column)
{
    std::size_t at = 0;
    for (std::size_t i = 0; i < decoded.size(); ++i) {
        if (at >= column)
            return i;
        at = NextColumn(at, decoded[i]);
    }
    return decoded.size();
}

COLORREF KindColour(MessageKind kind)
{
    switch (kind) {
    case MessageKind::Fatal:
    case MessageKind::Error: return RGB(220, 40, 40);
    case MessageKind::Warning: return RGB(215, 140, 0);
    case MessageKind::Note:
    case MessageKind::Hint: return RGB(40, 120, 215);
    case MessageKind::None: break;
    }
    return GetSysColor(COLOR_WINDOW);
}

BYTE MixedPart(BYTE base, BYTE colour, double share)
{
    return static_cast<BYTE>(std::lround(base + (colour - base) * share));
}

// The background of a message line of the kind: the window's colour mixed
// with the kind's, more strongly on a dark window.
COLORREF MessageTint(MessageKind kind)
{
    const COLORREF base = GetSysColor(COLOR_WINDOW);
    const COLORREF colour = KindColour(kind);
    const int lightness = (std::max({GetRValue(base), GetGValue(base), GetBValue(base)}) +
                           std::min({GetRValue(base), GetGValue(base), GetBValue(base)})) / 2;
    const double share = lightness < 128 ? DarkTint : LightTint;
    return RGB(MixedPart(GetRValue(base), GetRValue(colour), share),
               MixedPart(GetGValue(base), GetGValue(colour), share),
               MixedPart(GetBValue(base), GetBValue(colour), share));
}

void FillArea(HDC context, const RECT& area, COLORREF colour)
{
    SetBkColor(context, colour);
    ExtTextOutW(context, 0, 0, ETO_OPAQUE, &area, nullptr, 0, nullptr);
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

namespace {

// The work on a report is done between the window's messages, this much at a
// time, on the timer's messages, which come after input and painting: input
// waits no longer than one slice. The first slice runs at once, so a small
// report shows, and a search in it ends, before the call returns.
constexpr std::size_t SliceBytes = 2 * 1024 * 1024;
constexpr DWORD WorkTime = 20;
constexpr DWORD FirstWorkTime = 20;
constexpr UINT_PTR WorkTimer = 1;

} // namespace

void ReportView::SetReport(report::ReportText text)
{
    load_.reset();
    StopFind();
    text_ = std::move(text);
    rows_ = report::ShownRows(text_, report::ShownRows::Lines::All);
    firstRow_ = 0;
    left_ = 0;
    anchor_ = caret_ = {};
    selecting_ = false;
    UpdateScrollBars();
    InvalidateRect(window_, nullptr, TRUE);
}

void ReportView::Load(std::unique_ptr<report::ReportLoad> load)
{
    whenIndexed_ = nullptr;
    SetReport(load->MakeText());
    load_ = std::move(load);
    Work(FirstWorkTime);
}

void ReportView::WhenIndexed(std::function<bool()> attempt)
{
    whenIndexed_ = nullptr;
    if (!load_)
        attempt();
    else if (!attempt())
        whenIndexed_ = std::move(attempt);
}

void ReportView::StartWork()
{
    if (!working_ && (load_ || Finding()) && IsWindowVisible(window_)) {
        SetTimer(window_, WorkTimer, USER_TIMER_MINIMUM, nullptr);
        working_ = true;
    } else if (working_ && !load_ && !Finding()) {
        KillTimer(window_, WorkTimer);
        working_ = false;
    }
}

void ReportView::Resume() { StartWork(); }

void ReportView::Work(DWORD milliseconds)
{
    if (!IsWindowVisible(window_) && working_) {
        // A closed window does no work; a load goes on when it shows again.
        KillTimer(window_, WorkTimer);
        working_ = false;
        StopFind();
        return;
    }
    const DWORD start = GetTickCount();
    bool grown = false;
    // A slice of the load, then one of the search, which goes on in the lines found.
    while ((load_ || Finding()) && GetTickCount() - start < milliseconds) {
        if (load_) {
            bool whole = false;
            try {
                whole = load_->Step(text_, SliceBytes);
            } catch (const platform::InOutError& error) {
                // What was read so far stays.
                text_.EndOfBytes();
                while (!text_.IndexMore(std::size_t(-1))) {
                }
                Grow();
                EndLoad();
                StopFind();
                toolkit::ShowException(error.what());
                break;
            }
            grown = !whole;
            if (whole) {
                Grow();
                EndLoad();
            }
        }
        if (findPending_ && text_.HasAllBytes())
            BeginFind();
        if (search_) {
            const report::ShownSearch::State state = search_->Step(SliceBytes);
            if (state != report::ShownSearch::State::Searching)
                EndFind(state == report::ShownSearch::State::Found);
            else if (search_->Waiting() && !load_)
                break;
        }
    }
    if (grown)
        Grow();
    StartWork();
}

void ReportView::Grow()
{
    const std::size_t rowsBefore = rows_.RowCount();
    if (!rows_.Update())
        return;
    UpdateScrollBars();
    // Rows below the screen change nothing on it, but the gutter widens with the line numbers.
    if (rowsBefore <= firstRow_ + std::size_t(VisibleRows()) + 1 || GutterWidth() != gutterWidth_)
        InvalidateRect(window_, nullptr, TRUE);
    gutterWidth_ = GutterWidth();
    if (whenIndexed_ && load_ && whenIndexed_())
        whenIndexed_ = nullptr;
}

void ReportView::EndLoad()
{
    load_.reset();
    if (whenIndexed_) {
        const std::function<bool()> attempt = std::move(whenIndexed_);
        whenIndexed_ = nullptr;
        attempt();
    }
}

void ReportView::SetMessagesOnly(bool messagesOnly)
{
    if (messagesOnly == MessagesOnly())
        return;
    const report::ShownRows::Place anchor = TextPlace(anchor_);
    const report::ShownRows::Place caret = TextPlace(caret_);
    const bool keepSelection = anchor_ != caret_ &&
                               (!messagesOnly || (rows_.IsShown(anchor.line) && rows_.IsShown(caret.line)));
    rows_ = report::ShownRows(text_, messagesOnly ? report::ShownRows::Lines::MessagesOnly
                                                  : report::ShownRows::Lines::All);
    left_ = 0;
    caret_ = ShownPlace(caret);
    anchor_ = keepSelection ? ShownPlace(anchor) : caret_;
    const std::size_t page = static_cast<std::size_t>(VisibleRows());
    firstRow_ = caret_.row > page / 2 ? caret_.row - page / 2 : 0;
    UpdateScrollBars();
    ScrollTo(firstRow_, 0);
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

int ReportView::VisibleRows() const
{
    RECT client;
    GetClientRect(window_, &client);
    return std::max(1, static_cast<int>(client.bottom / lineHeight_));
}

int ReportView::GutterWidth() const
{
    int width = 0;
    if (text_.MessageCount() > 0 || !text_.LongLines().empty())
        width += lineHeight_;
    if (MessagesOnly())
        width += charWidth_ * static_cast<int>(std::to_wstring(text_.LineCount()).size() + 1);
    return width;
}

int ReportView::TextLeft() const { return GutterWidth() + TextMargin; }

void ReportView::UpdateScrollBars()
{
    RECT client;
    GetClientRect(window_, &client);
    const std::size_t rows = rows_.RowCount();
    const std::size_t page = static_cast<std::size_t>(VisibleRows());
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
    SetScrollInfo(window_, SB_VERT, &vertical, TRUE);

    const std::size_t widest = std::min(rows_.LongestRowBytes(), ScrollRange / 64);
    SCROLLINFO horizontal = ScrollInfo(SIF_ALL | SIF_DISABLENOSCROLL);
    horizontal.nMax = static_cast<int>(widest) * charWidth_ + TextLeft() + TextMargin;
    horizontal.nPage = static_cast<UINT>(std::max(1L, client.right));
    horizontal.nPos = left_;
    SetScrollInfo(window_, SB_HORZ, &horizontal, TRUE);
}

void ReportView::ScrollTo(std::size_t firstRow, int left)
{
    const std::size_t rows = rows_.RowCount();
    const std::size_t page = static_cast<std::size_t>(VisibleRows());
    firstRow = std::min(firstRow, rows > page ? rows - page : 0);
    SCROLLINFO horizontal = ScrollInfo(SIF_RANGE | SIF_PAGE);
    GetScrollInfo(window_, SB_HORZ, &horizontal);
    left = std::clamp(left, 0, std::max(0, horizontal.nMax - static_cast<int>(horizontal.nPage) + 1));
    if (firstRow == firstRow_ && left == left_)
        return;
    firstRow_ = firstRow;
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
        const std::size_t rows = rows_.RowCount();
        const long long step = request == SB_LINEUP ? -1 : request == SB_LINEDOWN ? 1
                               : request == SB_PAGEUP ? -VisibleRows() : request == SB_PAGEDOWN ? VisibleRows() : 0;
        std::size_t target = firstRow_;
        if (request == SB_THUMBTRACK || request == SB_THUMBPOSITION)
            target = rows <= ScrollRange ? static_cast<std::size_t>(info.nTrackPos)
                                         : static_cast<std::size_t>(info.nTrackPos) * (rows / 1024) /
                                               (ScrollRange / 1024);
        else if (request == SB_TOP)
            target = 0;
        else if (request == SB_BOTTOM)
            target = rows;
        else if (step < 0)
            target = firstRow_ > static_cast<std::size_t>(-step) ? firstRow_ + step : 0;
        else
            target = firstRow_ + static_cast<std::size_t>(step);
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
        ScrollTo(firstRow_, target);
    }
}

// The keys move the caret, as in a read-only text box; Shift takes the
// selection along.
void ReportView::MoveByKey(WPARAM key)
{
    const std::size_t rows = rows_.RowCount();
    if (rows == 0)
        return;
    const bool control = GetKeyState(VK_CONTROL) < 0;
    const std::size_t last = rows - 1;
    const std::size_t page = static_cast<std::size_t>(VisibleRows());
    const auto rowEnd = [this](std::size_t row) { return DisplayedRow(row).size(); };
    Place caret = caret_;
    switch (key) {
    case VK_UP: caret.row = caret.row > 0 ? caret.row - 1 : 0; break;
    case VK_DOWN: caret.row = std::min(last, caret.row + 1); break;
    case VK_PRIOR: caret.row = caret.row > page ? caret.row - page : 0; break;
    case VK_NEXT: caret.row = std::min(last, caret.row + page); break;
    case VK_LEFT:
        if (caret.column > 0)
            --caret.column;
        else if (caret.row > 0)
            caret = {caret.row - 1, rowEnd(caret.row - 1)};
        break;
    case VK_RIGHT:
        if (caret.column < rowEnd(caret.row))
            ++caret.column;
        else if (caret.row < last)
            caret = {caret.row + 1, 0};
        break;
    case VK_HOME: caret = control ? Place{} : Place{caret.row, 0}; break;
    case VK_END: caret = control ? Place{last, rowEnd(last)} : Place{caret.row, rowEnd(caret.row)}; break;
    default: return;
    }
    const std::wstring shown = DisplayedRow(caret.row);
    caret.column = std::min(caret.column, shown.size());
    // A letter of two units is passed whole.
    if (caret.column > 0 && caret.column < shown.size() && IS_LOW_SURROGATE(shown[caret.column])) {
        if (key == VK_LEFT)
            --caret.column;
        else
            ++caret.column;
    }
    caret_ = caret;
    if (GetKeyState(VK_SHIFT) >= 0)
        anchor_ = caret_;
    FollowCaret();
    InvalidateRect(window_, nullptr, TRUE);
}

void ReportView::FollowCaret()
{
    const std::size_t page = static_cast<std::size_t>(VisibleRows());
    std::size_t first = firstRow_;
    if (caret_.row < firstRow_)
        first = caret_.row;
    else if (caret_.row >= firstRow_ + page)
        first = caret_.row + 1 - page;
    RECT client;
    GetClientRect(window_, &client);
    const int x = static_cast<int>(caret_.column) * charWidth_;
    const int room = std::max(charWidth_, static_cast<int>(client.right) - TextLeft() - TextMargin);
    int left = left_;
    if (x < left_)
        left = x;
    else if (x + charWidth_ > left_ + room)
        left = x + charWidth_ - room;
    ScrollTo(first, left);
}

void ReportView::Paint()
{
    PAINTSTRUCT paint;
    HDC context = BeginPaint(window_, &paint);
    HGDIOBJ previous = SelectObject(context, font_ ? font_ : GetStockObject(SYSTEM_FIXED_FONT));
    RECT client;
    GetClientRect(window_, &client);
    const int gutter = GutterWidth();
    const int textLeft = TextLeft() - left_;
    const std::size_t first = firstRow_ + static_cast<std::size_t>(paint.rcPaint.top / lineHeight_);
    const std::size_t last = std::min(rows_.RowCount(),
                                      firstRow_ + static_cast<std::size_t>(paint.rcPaint.bottom / lineHeight_) + 1);
    const Place from = std::min(anchor_, caret_);
    const Place to = std::max(anchor_, caret_);
    const int saved = SaveDC(context);
    IntersectClipRect(context, gutter, 0, client.right, client.bottom);
    SetBkMode(context, TRANSPARENT);
    for (std::size_t row = first; row < last; ++row) {
        const report::ShownRows::Row shown = rows_.RowAt(row);
        const std::wstring text = DisplayedRow(row);
        const int top = static_cast<int>(row - firstRow_) * lineHeight_;
        if (const MessageKind kind = text_.Kind(shown.line); kind != MessageKind::None)
            FillArea(context, RECT{gutter, top, client.right, top + lineHeight_}, MessageTint(kind));
        SetTextColor(context, GetSysColor(COLOR_WINDOWTEXT));
        ExtTextOutW(context, textLeft, top, 0, nullptr, text.data(), static_cast<UINT>(text.size()), nullptr);
        if (from == to || row < from.row || row > to.row)
            continue;
        // The selected part drawn again over the highlight; the font has one width.
        const std::size_t start = row == from.row ? std::min(from.column, text.size()) : 0;
        const std::size_t end = row == to.row ? std::min(to.column, text.size()) : text.size();
        // A selected line end shows as one selected blank; a row that goes on in the next has none.
        const bool lineEnd = row != to.row && shown.piece + 1 == shown.pieces;
        const int left = textLeft + static_cast<int>(start) * charWidth_;
        RECT area{left, top, left + static_cast<int>(end - start + (lineEnd ? 1 : 0)) * charWidth_, top + lineHeight_};
        SetBkColor(context, GetSysColor(COLOR_HIGHLIGHT));
        SetTextColor(context, GetSysColor(COLOR_HIGHLIGHTTEXT));
        ExtTextOutW(context, left, top, ETO_OPAQUE, &area, text.data() + start, static_cast<UINT>(end - start), nullptr);
    }
    // The caret, where the keys move it from.
    if (GetFocus() == window_ && caret_.row >= first && caret_.row < last) {
        const int x = textLeft + static_cast<int>(caret_.column) * charWidth_;
        const int top = static_cast<int>(caret_.row - firstRow_) * lineHeight_;
        FillArea(context, RECT{x, top, x + 1, top + lineHeight_}, GetSysColor(COLOR_WINDOWTEXT));
    }
    RestoreDC(context, saved);
    if (gutter > 0) {
        FillArea(context, RECT{0, paint.rcPaint.top, gutter, paint.rcPaint.bottom}, GetSysColor(COLOR_BTNFACE));
        for (std::size_t row = first; row < last; ++row)
            PaintGutter(context, row, static_cast<int>(row - firstRow_) * lineHeight_, gutter);
    }
    SelectObject(context, previous);
    EndPaint(window_, &paint);
}

// The margin: a shape for each kind of message (so that the kind does not
// rest on colour alone), a hook where a cut line goes on, and the line
// numbers when only the message lines show.
void ReportView::PaintGutter(HDC context, std::size_t row, int top, int gutter)
{
    const report::ShownRows::Row shown = rows_.RowAt(row);
    int left = 0;
    if (MessagesOnly()) {
        const int numbers = gutter - (text_.MessageCount() > 0 || !text_.LongLines().empty() ? lineHeight_ : 0);
        if (shown.piece == 0) {
            const std::wstring number = std::to_wstring(shown.line + 1);
            RECT area{0, top, numbers - charWidth_ / 2, top + lineHeight_};
            SetBkMode(context, TRANSPARENT);
            SetTextColor(context, GetSysColor(COLOR_BTNTEXT));
            DrawTextW(context, number.c_str(), static_cast<int>(number.size()), &area,
                      DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
        }
        left = numbers;
    }
    const int size = std::max(3, static_cast<int>(std::lround(lineHeight_ * MarkSize)));
    const RECT box{left + (lineHeight_ - size) / 2, top + (lineHeight_ - size) / 2,
                   left + (lineHeight_ - size) / 2 + size, top + (lineHeight_ - size) / 2 + size};
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    HGDIOBJ previousPen = SelectObject(context, pen);
    const MessageKind kind = text_.Kind(shown.line);
    if (shown.piece > 0) {
        // A hook: down and to the right.
        const int stem = box.left + size / 4;
        const int foot = box.top + size * 7 / 10;
        const POINT down[] = {{stem, box.top}, {stem, foot}, {box.right, foot}};
        const POINT head[] = {{box.right - size * 3 / 10, box.top + size * 4 / 10},
                              {box.right, foot},
                              {box.right - size * 3 / 10, box.bottom}};
        Polyline(context, down, 3);
        Polyline(context, head, 3);
    } else if (kind != MessageKind::None) {
        HBRUSH brush = CreateSolidBrush(KindColour(kind));
        HGDIOBJ previousBrush = SelectObject(context, brush);
        switch (kind) {
        case MessageKind::Fatal:
        case MessageKind::Error: Rectangle(context, box.left, box.top, box.right, box.bottom); break;
        case MessageKind::Warning: {
            const POINT corners[] = {{(box.left + box.right) / 2, box.top},
                                     {box.right, box.bottom - 1},
                                     {box.left, box.bottom - 1}};
            Polygon(context, corners, 3);
            break;
        }
        default: Ellipse(context, box.left, box.top, box.right, box.bottom); break;
        }
        SelectObject(context, previousBrush);
        DeleteObject(brush);
    }
    SelectObject(context, previousPen);
    DeleteObject(pen);
}

std::wstring ReportView::DisplayedRow(std::size_t row) const
{
    const std::u16string decoded = text_.Decode(rows_.RowAt(row).bytes);
    const std::wstring_view text = AsWide(decoded);
    if (text.find(L'\t') == std::wstring_view::npos)
        return std::wstring(text);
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
    const std::size_t rows = rows_.RowCount();
    if (rows == 0)
        return {};
    const long long onScreen = y < 0 ? -1 : y / lineHeight_;
    if (onScreen < 0 && firstRow_ == 0)
        return {};
    std::size_t row = onScreen < 0 ? firstRow_ - 1 : firstRow_ + static_cast<std::size_t>(onScreen);
    if (row >= rows)
        return {rows - 1, DisplayedRow(rows - 1).size()};
    const int offset = x + left_ - TextLeft();
    const std::size_t column = offset <= 0 ? 0 : static_cast<std::size_t>((offset + charWidth_ / 2) / charWidth_);
    return {row, std::min(column, DisplayedRow(row).size())};
}

report::ShownRows::Place ReportView::TextPlace(Place place) const
{
    if (place.row >= rows_.RowCount())
        return {text_.LineCount(), 0};
    const report::ShownRows::Row row = rows_.RowAt(place.row);
    const std::u16string decoded = text_.Decode(row.bytes);
    const std::size_t unit = UnitOfColumn(AsWide(decoded), place.column);
    return {row.line, row.start + text_.BytesOfUnits(row.bytes, unit)};
}

ReportView::Place ReportView::ShownPlace(report::ShownRows::Place place) const
{
    const report::ShownRows::Spot spot = rows_.SpotOf(place);
    if (spot.row >= rows_.RowCount())
        return rows_.RowCount() ? Place{rows_.RowCount() - 1, DisplayedRow(rows_.RowCount() - 1).size()} : Place{};
    const std::u16string decoded = text_.Decode(rows_.RowAt(spot.row).bytes);
    return {spot.row, ColumnOfUnit(AsWide(decoded), spot.unit)};
}

std::size_t ReportView::CaretLine() const
{
    return caret_.row < rows_.RowCount() ? rows_.RowAt(caret_.row).line : 0;
}

std::wstring ReportView::TextBetween(Place from, Place to) const
{
    std::wstring text;
    for (std::size_t row = from.row; row <= to.row && row < rows_.RowCount(); ++row) {
        const std::wstring shown = DisplayedRow(row);
        const std::size_t start = row == from.row ? std::min(from.column, shown.size()) : 0;
        const std::size_t end = row == to.row ? std::min(to.column, shown.size()) : shown.size();
        text.append(shown, start, end - start);
        const report::ShownRows::Row piece = rows_.RowAt(row);
        if (row < to.row && piece.piece + 1 == piece.pieces)
            text += L"\r\n";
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
    const std::size_t rows = rows_.RowCount();
    caret_ = rows ? Place{rows - 1, DisplayedRow(rows - 1).size()} : Place{};
    InvalidateRect(window_, nullptr, TRUE);
}

void ReportView::Select(report::ShownRows::Place from, report::ShownRows::Place to, bool centre)
{
    anchor_ = ShownPlace(from);
    caret_ = ShownPlace(to);
    const std::size_t page = static_cast<std::size_t>(VisibleRows());
    std::size_t first = firstRow_;
    const bool outOfSight = caret_.row < firstRow_ || caret_.row >= firstRow_ + page;
    if (centre || outOfSight)
        first = anchor_.row > page / 2 ? anchor_.row - page / 2 : 0;
    // Sideways, the start of the selection in sight.
    RECT client;
    GetClientRect(window_, &client);
    const int x = static_cast<int>(anchor_.column) * charWidth_;
    const int room = client.right - TextLeft();
    int left = left_;
    if (x < left_ || x > left_ + room - charWidth_ * 4)
        left = std::max(0, x - room / 3);
    ScrollTo(first, left);
    InvalidateRect(window_, nullptr, TRUE);
}

void ReportView::SelectLine(std::size_t line)
{
    if (line >= text_.LineCount())
        return;
    if (!rows_.IsShown(line))
        SetMessagesOnly(false);
    Select({line, 0}, {line, text_.LineBytes(line).size()}, true);
}

bool ReportView::GoToNextMessage()
{
    const std::size_t from = anchor_ != caret_ || caret_ != Place{} ? CaretLine() : report::ReportText::None;
    const std::size_t line = text_.NextMessage(from);
    if (line == report::ReportText::None)
        return false;
    SelectLine(line);
    return true;
}

bool ReportView::GoToPreviousMessage()
{
    const std::size_t line = text_.PreviousMessage(CaretLine());
    if (line == report::ReportText::None)
        return false;
    SelectLine(line);
    return true;
}

std::size_t ReportView::SearchStart(bool forward) const
{
    auto offsetOf = [this](report::ShownRows::Place place) { return text_.LineStart(place.line) + place.byte; };
    const bool selected = anchor_ != caret_;
    return selected ? offsetOf(TextPlace(std::min(anchor_, caret_))) + (forward ? 1 : 0) : offsetOf(TextPlace(caret_));
}

bool ReportView::Find(const std::wstring& text, bool forward)
{
    const std::u16string wanted(reinterpret_cast<const char16_t*>(text.data()), text.size());
    const std::optional<std::string> needle = report::Encode(text_.TextEncoding(), wanted);
    if (!needle || needle->empty() || rows_.RowCount() == 0)
        return false;
    const std::optional<report::ShownRows::Place> found = rows_.FindShown(*needle, SearchStart(forward), forward);
    if (!found)
        return false;
    Select(*found, {found->line, found->byte + needle->size()}, false);
    return true;
}

void ReportView::StartFind(const std::wstring& text, bool forward, std::function<void(bool found)> done)
{
    StopFind();
    findText_ = text;
    findForward_ = forward;
    findPending_ = true;
    findDone_ = std::move(done);
    Work(FirstWorkTime);
}

void ReportView::StopFind()
{
    search_.reset();
    findPending_ = false;
}

void ReportView::BeginFind()
{
    // The needle is in the report's encoding, known once its bytes are read.
    findPending_ = false;
    const std::u16string wanted(reinterpret_cast<const char16_t*>(findText_.data()), findText_.size());
    const std::optional<std::string> needle = report::Encode(text_.TextEncoding(), wanted);
    if (!needle || needle->empty() || (rows_.RowCount() == 0 && !load_)) {
        if (findDone_)
            findDone_(false);
        return;
    }
    needleBytes_ = needle->size();
    search_ = std::make_unique<report::ShownSearch>(rows_, *needle, SearchStart(findForward_), findForward_);
}

void ReportView::EndFind(bool found)
{
    const report::ShownRows::Place place = search_->Found();
    search_.reset();
    if (found)
        Select(place, {place.line, place.byte + needleBytes_}, false);
    if (findDone_)
        findDone_(found);
}

void ReportView::Copy() const
{
    const std::wstring text = anchor_ == caret_ ? WholeText() : SelectedText();
    // Another program may hold the clipboard open for a moment.
    int attempts = 0;
    while (!OpenClipboard(window_)) {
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

void ReportView::ShowContextMenu(LPARAM screenPoint)
{
    POINT point{GET_X_LPARAM(screenPoint), GET_Y_LPARAM(screenPoint)};
    if (point.x == -1 && point.y == -1) {
        // From the keyboard: at the text area's corner.
        point = {0, 0};
        ClientToScreen(window_, &point);
    }
    const UINT messages = text_.MessageCount() > 0 ? MF_ENABLED : MF_GRAYED;
    HMENU menu = CreatePopupMenu();
    AppendMenuW(menu, MF_STRING, command_id::CopyText, L"Kopiuj\tCtrl+C");
    AppendMenuW(menu, MF_STRING | (rows_.RowCount() ? MF_ENABLED : MF_GRAYED), command_id::SelectAllText,
                L"Zaznacz wszystko\tCtrl+A");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | messages, command_id::NextMessage, L"Następny komunikat\tF8");
    AppendMenuW(menu, MF_STRING | messages, command_id::PreviousMessage, L"Poprzedni komunikat\tShift+F8");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING, command_id::FindText, L"Szukaj...\tCtrl+F");
    AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    AppendMenuW(menu, MF_STRING | (MessagesOnly() ? MF_CHECKED : MF_UNCHECKED), command_id::MessagesOnly,
                L"Tylko komunikaty");
    TrackPopupMenu(menu, TPM_RIGHTBUTTON, point.x, point.y, 0, window_, nullptr);
    DestroyMenu(menu);
}

std::wstring ReportView::WholeText() const
{
    return rows_.RowCount() ? TextBetween({}, {rows_.RowCount() - 1, DisplayedRow(rows_.RowCount() - 1).size()})
                            : std::wstring();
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
    // An error must not unwind through the system's code that called us.
    LRESULT result = 0;
    toolkit::RunCommand([&] { result = view->HandleMessage(message, wParam, lParam); });
    return result;
}

LRESULT ReportView::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: Paint(); return 0;
    case WM_TIMER:
        if (wParam == WorkTimer)
            Work(WorkTime);
        return 0;
    case WM_SIZE:
        UpdateScrollBars();
        ScrollTo(firstRow_, left_);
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
        ScrollTo(step < 0 ? (firstRow_ > static_cast<std::size_t>(-step) ? firstRow_ + step : 0)
                          : firstRow_ + static_cast<std::size_t>(step),
                 left_);
        return 0;
    }
    case WM_KEYDOWN:
        if (GetKeyState(VK_CONTROL) < 0 && wParam == 'A')
            SelectAll();
        else if (GetKeyState(VK_CONTROL) < 0 && (wParam == 'C' || wParam == VK_INSERT))
            Copy();
        else
            MoveByKey(wParam);
        return 0;
    case WM_LBUTTONDOWN:
        SetFocus(window_);
        caret_ = PlaceAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        if (!(wParam & MK_SHIFT))
            anchor_ = caret_;
        selecting_ = true;
        SetCapture(window_);
        InvalidateRect(window_, nullptr, TRUE);
        return 0;
    case WM_MOUSEMOVE:
        if (selecting_) {
            const Place place = PlaceAt(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
            if (place != caret_) {
                caret_ = place;
                // Dragging past an edge scrolls the text along.
                if (place.row < firstRow_ || place.row >= firstRow_ + static_cast<std::size_t>(VisibleRows()))
                    ScrollTo(place.row < firstRow_ ? place.row : place.row + 1 - VisibleRows(), left_);
                InvalidateRect(window_, nullptr, TRUE);
            }
        }
        return 0;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
        if (selecting_) {
            selecting_ = false;
            if (message == WM_LBUTTONUP)
                ReleaseCapture();
        }
        return 0;
    case WM_SETFOCUS:
    case WM_KILLFOCUS: InvalidateRect(window_, nullptr, TRUE); return 0;
    case WM_CONTEXTMENU: ShowContextMenu(lParam); return 0;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case command_id::CopyText: Copy(); break;
        case command_id::SelectAllText: SelectAll(); break;
        case command_id::NextMessage: GoToNextMessage(); break;
        case command_id::PreviousMessage: GoToPreviousMessage(); break;
        case command_id::MessagesOnly: SetMessagesOnly(!MessagesOnly()); break;
        // The find bar belongs to the window.
        case command_id::FindText: PostMessageW(GetParent(window_), WM_COMMAND, command_id::FindText, 0); break;
        }
        return 0;
    case WM_GETDLGCODE: return DLGC_WANTARROWS;
    case EM_GETFIRSTVISIBLELINE: return static_cast<LRESULT>(firstRow_);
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
