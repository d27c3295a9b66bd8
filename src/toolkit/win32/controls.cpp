/*
 * Builds and measures child controls in design pixels and places whole windows in screen pixels.
 * Scaled turns the first into the second, and AddControl and SharedFont apply it themselves, so
 * their callers pass unscaled numbers. TextSize goes the other way, which lets AddLabel hand its
 * result straight to AddControl. CentredPlace and PlaceInsideWorkArea take frames already in
 * screen pixels and scale nothing.
 */
#include "toolkit/win32/controls.h"

#include <algorithm>
#include <map>
#include <tuple>

#include "platform/win32/wide_text.h"
#include "toolkit/caption_colour.h"
#include "toolkit/window_place.h"

int ScreenDpi()
{
    // Measured on the first call and kept, so that all sizes and fonts share one factor.
    static const int dpi = [] {
        HDC screen = GetDC(nullptr);
        const int value = GetDeviceCaps(screen, LOGPIXELSY);
        ReleaseDC(nullptr, screen);
        return value > 0 ? value : USER_DEFAULT_SCREEN_DPI;
    }();
    return dpi;
}

// At 120 dots per inch 16 design pixels become 20; MulDiv rounds to the nearest.
int Scaled(int designPixels) { return MulDiv(designPixels, ScreenDpi(), USER_DEFAULT_SCREEN_DPI); }

namespace {

// One font of each kind for the whole program: every window sharing it is
// matched and realised once.
HFONT SharedFont(int pixelHeight, bool bold, BYTE charset, BYTE pitchAndFamily, const wchar_t* face)
{
    static std::map<std::tuple<std::wstring, int, bool, BYTE, BYTE>, HFONT> made;
    // A first request adds a null entry, filled through this reference; a font that could not be
    // made stays null and is tried again next time. Callers share the handle and must not delete
    // it.
    HFONT& font = made[{face, pixelHeight, bold, charset, pitchAndFamily}];
    if (!font)
        // Negative: the character height, without the internal leading.
        font = CreateFontW(-Scaled(pixelHeight), 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE, charset,
                           OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, pitchAndFamily, face);
    return font;
}

} // namespace

HFONT DesignFont(const wchar_t* face, int pixelHeight, bool bold, BYTE charset)
{
    return SharedFont(pixelHeight, bold, charset, DEFAULT_PITCH | FF_SWISS, face);
}

HFONT FixedPitchFont(int pixelHeight)
{
    return SharedFont(pixelHeight, false, EASTEUROPE_CHARSET, FIXED_PITCH | FF_MODERN, L"Fixedsys");
}

HWND AddControl(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style, int left, int top,
                int width, int height, int id, HFONT font, DWORD extendedStyle)
{
    // For a child window the menu argument carries the control's id.
    HWND control = CreateWindowExW(extendedStyle, className, text.c_str(), WS_CHILD | WS_VISIBLE | style,
                                   Scaled(left), Scaled(top), Scaled(width), Scaled(height), parent,
                                   reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)), GetModuleHandleW(nullptr),
                                   nullptr);
    if (control && font)
        SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    return control;
}

SIZE TextSize(const std::wstring& text, HFONT font)
{
    HDC screen = GetDC(nullptr);
    HGDIOBJ previous = SelectObject(screen, font);
    SIZE size{};
    GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
    // The shared font must not stay selected in a DC that is given back.
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    // The extra pixel makes up for rounding down: at 288 dots per inch a text 100 wide gives 33,
    // which scales back to only 99, while 34 gives 102.
    return SIZE{MulDiv(size.cx, USER_DEFAULT_SCREEN_DPI, ScreenDpi()) + 1,
                MulDiv(size.cy, USER_DEFAULT_SCREEN_DPI, ScreenDpi()) + 1};
}

HWND AddLabel(HWND parent, const std::wstring& text, int left, int top, HFONT font, int id)
{
    const SIZE size = TextSize(text, font);
    return AddControl(parent, L"STATIC", text, SS_LEFT | SS_NOPREFIX, left, top, size.cx, size.cy, id, font);
}

std::string WindowText(HWND window)
{
    // One more than the length, for the terminating null; the resize then cuts the text to the
    // characters really copied.
    std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
    text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
    return platform::Utf8FromWide(text);
}

namespace {

// From edges to place and size: left 10 and right 110 give a width of 100.
toolkit::WindowRect FromRect(const RECT& rect)
{
    return {static_cast<int>(rect.left), static_cast<int>(rect.top), static_cast<int>(rect.right - rect.left),
            static_cast<int>(rect.bottom - rect.top)};
}

} // namespace

POINT CentredPlace(const RECT& ownerFrame, SIZE windowSize)
{
    const toolkit::WindowRect place =
        toolkit::CentredOn(FromRect(ownerFrame), static_cast<int>(windowSize.cx), static_cast<int>(windowSize.cy));
    return POINT{place.left, place.top};
}

COLORREF CaptionBlueOn(COLORREF face)
{
    // Taken apart and rebuilt by channel, because a COLORREF keeps red in its lowest byte.
    const toolkit::Rgb blue = toolkit::CaptionBlue({GetRValue(face), GetGValue(face), GetBValue(face)});
    return RGB(blue.red, blue.green, blue.blue);
}

void PlaceInsideWorkArea(HWND window, const RECT& frame)
{
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless the size is set beforehand.
    monitor.cbSize = sizeof monitor;
    toolkit::WindowRect place = FromRect(frame);
    // The nearest monitor is found even for a frame off every screen. If its data cannot be read,
    // the frame is used as given.
    if (GetMonitorInfoW(MonitorFromRect(&frame, MONITOR_DEFAULTTONEAREST), &monitor))
        place = toolkit::InsideWorkArea(place, FromRect(monitor.rcWork));
    SetWindowPos(window, nullptr, place.left, place.top, place.width, place.height, SWP_NOZORDER | SWP_NOACTIVATE);
}
