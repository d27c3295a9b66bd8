#include "windows/win32/About_Unit.h"

#include <iterator>
#include <string>

#include "platform/win32/wide_text.h"
#include "texts/window_texts.h"
#include "windows/win32/command_ids.h"
#include "toolkit/win32/controls.h"
#include "windows/win32/resource_ids.h"

namespace {

// Image1's area cuts off the picture's bottom rows.
constexpr RECT PictureArea{8, 8, 8 + 161, 8 + 209};
constexpr SIZE PictureSize{160, 217};

} // namespace

TAbout_Form::TAbout_Form(HWND mainWindow)
{
    // It stays above every window, other programs' too, while it is shown.
    CreateForm(window_class::About, L"Informacje", WS_POPUP | WS_CAPTION | WS_SYSMENU,
               WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, ClientWidth, ClientHeight, mainWindow, nullptr);
    CentreOnFirstShowing(mainWindow);
}

void TAbout_Form::CreateControls()
{
    // Creation order is the tab order: the button first, so it has the focus.
    Zamknij = AddControl(Handle(), L"BUTTON", L"Zamknij", BS_DEFPUSHBUTTON | WS_TABSTOP, 202, 192, 97, 25,
                         command_id::Zamknij, DesignFont(L"MS Sans Serif", 13, true));
    CreateDescription();
    CreateNote();
    CreateAuthorLine();
    // The larger picture where the screen has more dots, drawn down to the area.
    picture_ = static_cast<HBITMAP>(LoadImageW(GetModuleHandleW(nullptr),
                                               MAKEINTRESOURCEW(ScreenDpi() > USER_DEFAULT_SCREEN_DPI
                                                                    ? PICTURE_ABOUT_DOUBLE
                                                                    : PICTURE_ABOUT),
                                               IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

TAbout_Form::~TAbout_Form()
{
    if (picture_)
        DeleteObject(picture_);
}

void TAbout_Form::CreateNote()
{
    // The nine labels' places, top to bottom, as the design has them.
    constexpr POINT places[] = {{184, 8},   {184, 24},  {185, 40},  {185, 56}, {185, 72},
                                {185, 88},  {185, 104}, {185, 120}, {183, 136}};
    static_assert(std::size(places) == AboutNoteLines.size());
    HFONT bold = DesignFont(L"MS Sans Serif", 11, true);
    for (std::size_t i = 0; i < AboutNoteLines.size(); ++i)
        AddLabel(Handle(), platform::WideFromUtf8(AboutNoteLines[i]), places[i].x, places[i].y, bold);
}

void TAbout_Form::CreateAuthorLine()
{
    // The etched line along the top edge of Bevel1's 137 x 7 area.
    AddControl(Handle(), L"STATIC", L"", SS_ETCHEDHORZ, 184, 161, 137, 2, -1, nullptr);
    Label3 = AddLabel(Handle(), platform::WideFromUtf8(AboutAuthorLine), 184, 166,
                      DesignFont(L"Arial", 13, true, EASTEUROPE_CHARSET));
}

void TAbout_Form::CreateDescription()
{
    std::string text;
    for (const char* line : AboutDescriptionLines)
        text += (text.empty() ? "" : "\r\n") + std::string(line);
    // A text area that takes no focus and cannot be scrolled, as a disabled
    // one, but keeps its text readable; long lines wrap as in an edit box.
    Memo1 = AddControl(Handle(), L"STATIC", platform::WideFromUtf8(text), SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, 8, 224, 305, 249,
                       command_id::AboutMemo1, DesignFont(L"MS Sans Serif", 13), WS_EX_CLIENTEDGE);
}

void TAbout_Form::PaintPicture(HDC context)
{
    if (!picture_)
        return;
    BITMAP bitmap{};
    GetObjectW(picture_, sizeof bitmap, &bitmap);
    HDC source = CreateCompatibleDC(context);
    HGDIOBJ previous = SelectObject(source, picture_);
    const int area = SaveDC(context);
    IntersectClipRect(context, Scaled(PictureArea.left), Scaled(PictureArea.top), Scaled(PictureArea.right),
                      Scaled(PictureArea.bottom));
    SetStretchBltMode(context, HALFTONE);
    StretchBlt(context, Scaled(PictureArea.left), Scaled(PictureArea.top), Scaled(PictureSize.cx),
               Scaled(PictureSize.cy), source, 0, 0, bitmap.bmWidth, bitmap.bmHeight, SRCCOPY);
    RestoreDC(context, area);
    SelectObject(source, previous);
    DeleteDC(source);
}

LRESULT TAbout_Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: OnPaint(); return 0;
    case WM_CTLCOLORSTATIC:
        return reinterpret_cast<LRESULT>(OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)));
    }
    return Form::HandleMessage(message, wParam, lParam);
}

void TAbout_Form::OnPaint()
{
    PAINTSTRUCT paint;
    HDC context = BeginPaint(Handle(), &paint);
    PaintPicture(context);
    EndPaint(Handle(), &paint);
}

HBRUSH TAbout_Form::OnCtlColorStatic(HDC context, HWND control)
{
    if (control == Memo1) {
        SetTextColor(context, GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(context, GetSysColor(COLOR_WINDOW));
        return GetSysColorBrush(COLOR_WINDOW);
    }
    SetTextColor(context, control == Label3 ? CaptionBlueOn(GetSysColor(COLOR_BTNFACE)) : GetSysColor(COLOR_WINDOWTEXT));
    SetBkColor(context, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

void TAbout_Form::ZamknijClick() { Close(); }

void TAbout_Form::Command(int id)
{
    // Enter and Esc work the window's one button.
    if (id == command_id::Zamknij || id == IDOK || id == IDCANCEL)
        ZamknijClick();
}
