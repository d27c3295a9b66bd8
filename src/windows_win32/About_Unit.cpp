/*
 * Builds the program's information window and answers its messages. The constructor makes the
 * controls at fixed design positions and then loads the picture, which is no control: the window
 * draws it itself on each WM_PAINT. The handles kept in Memo1 and Label3 let the colour message
 * tell those two from the other static controls. The button, Enter and Esc meet in Command, which
 * closes the window. The bitmap belongs to the form from its loading until the destructor.
 */
#include "windows_win32/About_Unit.h"

#include <string>

#include "windows_win32/command_ids.h"
#include "windows_win32/resource_ids.h"

namespace {

// A COLORREF for Label3's text alone; the other static controls take the system's text colour.
constexpr COLORREF Navy = RGB(0, 0, 128);
// Image1's area cuts off the picture's bottom rows.
constexpr RECT PictureArea{8, 8, 8 + 161, 8 + 209};
// Drawn from top 8, the 217 rows would reach down to 225, but the area ends at 217, so the last 8
// rows are clipped. The 160 columns fit inside the area's 161.
constexpr SIZE PictureSize{160, 217};

// The description's lines keep their leading and trailing blanks.
constexpr const wchar_t* DescriptionLines[] = {
    L"    Durvan - program ułatwiający stworzenie ",
    L" środowiska programowania dla dowolnego ",
    L" kompilatora. ",
    L"    Program umozliwia wywołanie dowolnego ",
    L" edytora tekstu, wywołuje kompilator, ",
    L" wyświetla opisy błędów kompilacji i uruchamia ",
    L" skompilowany program. Istnieje także mozliwość ",
    L" wywoływania plików pomocy.",
    L"    Rysunki i ikona programu są własną pracą ",
    L" zespołu Durvan. ",
    L"    Kod źródłowy: repozytorium projektu Durvan. ",
    L"    Licencja MIT: wolno używać, kopiować, ",
    L" zmieniać i rozpowszechniać program, także ",
    L" zmieniony, z zachowaniem noty o prawach ",
    L" autorskich i tekstu licencji.",
};

} // namespace

// The controls are made in tab order, and the picture comes last because nothing else is built
// from it. A failed load leaves picture_ null, and the window then shows without a picture.
TAbout_Form::TAbout_Form(HWND mainWindow)
{
    // It stays above every window, other programs' too, while it is shown.
    CreateForm(window_class::About, L"Informacje", WS_POPUP | WS_CAPTION | WS_SYSMENU,
               WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, ClientWidth, ClientHeight, mainWindow, nullptr);
    CentreOnFirstShowing(mainWindow);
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
    // LoadImageW without LR_SHARED gives a bitmap that the caller owns, so it is freed here.
    if (picture_)
        DeleteObject(picture_);
}

// Each line is a label of its own, 16 below the one before (8, 24, 40 and on to 136), so the line
// breaks are fixed here and don't depend on wrapping. A longer wording has to be split by hand.
void TAbout_Form::CreateNote()
{
    struct NoteLine {
        int left, top;
        const wchar_t* text;
    };
    HFONT bold = DesignFont(L"MS Sans Serif", 11, true);
    for (const NoteLine& line : {NoteLine{184, 8, L"Durvan to mała"}, NoteLine{184, 24, L"pracownia dla"},
                                 NoteLine{185, 40, L"piszących programy"}, NoteLine{185, 56, L"w Pascalu."},
                                 NoteLine{185, 72, L"Pisze się w swoim"}, NoteLine{185, 88, L"edytorze, kompiluje"},
                                 NoteLine{185, 104, L"i uruchamia jednym"}, NoteLine{185, 120, L"kliknięciem, bez"},
                                 NoteLine{183, 136, L"wpisywania poleceń."}})
        AddLabel(Handle(), line.text, line.left, line.top, bold);
}

void TAbout_Form::CreateAuthorLine()
{
    // The etched line along the top edge of Bevel1's 137 x 7 area.
    AddControl(Handle(), L"STATIC", L"", SS_ETCHEDHORZ, 184, 161, 137, 2, -1, nullptr);
    // The handle is kept because WM_CTLCOLORSTATIC compares against it to give this label its navy
    // text.
    Label3 = AddLabel(Handle(), L"Zespół Durvan", 184, 166, DesignFont(L"Arial", 13, true, EASTEUROPE_CHARSET));
}

void TAbout_Form::CreateDescription()
{
    // The CR LF goes in front of a line, and only when something is already there, so the text
    // neither begins nor ends with a break. This relies on the table's first line not being empty.
    std::wstring text;
    for (const wchar_t* line : DescriptionLines)
        text += (text.empty() ? L"" : L"\r\n") + std::wstring(line);
    // A text area that takes no focus and cannot be scrolled, as a disabled
    // one, but keeps its text readable; long lines wrap as in an edit box.
    Memo1 = AddControl(Handle(), L"STATIC", text, SS_LEFT | SS_NOPREFIX | SS_EDITCONTROL, 8, 224, 305, 249,
                       command_id::AboutMemo1, DesignFont(L"MS Sans Serif", 13), WS_EX_CLIENTEDGE);
}

// Draws the whole picture scaled, under a clip that cuts it to the area. The source size is read
// from the bitmap itself, so the normal and the larger picture go through the same call.
void TAbout_Form::PaintPicture(HDC context)
{
    if (!picture_)
        return;
    BITMAP bitmap{};
    GetObjectW(picture_, sizeof bitmap, &bitmap);
    HDC source = CreateCompatibleDC(context);
    HGDIOBJ previous = SelectObject(source, picture_);
    // Saved so that the clip and the stretch mode set below don't outlast this drawing on the
    // caller's context.
    const int area = SaveDC(context);
    IntersectClipRect(context, Scaled(PictureArea.left), Scaled(PictureArea.top), Scaled(PictureArea.right),
                      Scaled(PictureArea.bottom));
    // HALFTONE averages the source's dots; the default mode would drop rows and columns when the
    // larger picture is drawn down.
    SetStretchBltMode(context, HALFTONE);
    StretchBlt(context, Scaled(PictureArea.left), Scaled(PictureArea.top), Scaled(PictureSize.cx),
               Scaled(PictureSize.cy), source, 0, 0, bitmap.bmWidth, bitmap.bmHeight, SRCCOPY);
    RestoreDC(context, area);
    // The bitmap must leave the memory context before that is deleted, since the form keeps it for
    // the next painting.
    SelectObject(source, previous);
    DeleteDC(source);
}

LRESULT TAbout_Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_PAINT: {
        PAINTSTRUCT paint;
        // BeginPaint also validates the area to be painted; without it Windows would send WM_PAINT
        // again and again.
        HDC context = BeginPaint(Handle(), &paint);
        PaintPicture(context);
        EndPaint(Handle(), &paint);
        return 0;
    }
    case WM_CTLCOLORSTATIC: {
        auto* context = reinterpret_cast<HDC>(wParam);
        if (reinterpret_cast<HWND>(lParam) == Memo1) {
            SetTextColor(context, GetSysColor(COLOR_WINDOWTEXT));
            SetBkColor(context, GetSysColor(COLOR_WINDOW));
            // The brush fills the control's background, and SetBkColor gives the same colour
            // behind the letters, so the two must match. System brushes are not to be deleted.
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_WINDOW));
        }
        SetTextColor(context, reinterpret_cast<HWND>(lParam) == Label3 ? Navy : GetSysColor(COLOR_WINDOWTEXT));
        SetBkColor(context, GetSysColor(COLOR_BTNFACE));
        return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    }
    }
    return Form::HandleMessage(message, wParam, lParam);
}

void TAbout_Form::ZamknijClick() { Close(); }

void TAbout_Form::Command(int id)
{
    // Enter and Esc work the window's one button.
    if (id == command_id::Zamknij || id == IDOK || id == IDCANCEL)
        ZamknijClick();
}
