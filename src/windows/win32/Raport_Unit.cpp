/*
 * Shows a report in a ReportView with a find bar that opens beneath it. Keys pass through
 * TranslateKeys and menu choices through Command, and both end in calls on Memo1 or on the find
 * bar. Memo1 and the find controls come into being in CreateControls, later than the window
 * itself, so the message handlers test Memo1, while ShowInFront and ShowText call EnsureControls
 * first. Whether the find bar is open is kept nowhere but in the visibility of its field, which
 * Arrange reads to divide the client area.
 */
#include "windows/win32/Raport_Unit.h"

#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

#include "commands/report_font.h"
#include "platform/win32/wide_text.h"
#include "report/report_load.h"
#include "toolkit/toolkit.h"
#include "windows/win32/command_ids.h"
#include "toolkit/win32/controls.h"
#include "windows/win32/forms.h"
#include "windows/win32/report_view.h"

namespace {

// The find bar's design height and its parts' widths.
constexpr int FindBarHeight = 26;
// Like the bar's height, these widths are design units and go through Scaled in Arrange.
constexpr int FindFieldWidth = 240;
constexpr int FindResultWidth = 160;

HMENU CommandBar()
{
    // Commands straight on the bar, without drop-downs.
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_STRING, command_id::ZamknijRaport, L"&Zamknij raport");
    AppendMenuW(bar, MF_STRING, command_id::Refresh, L"&Odświerz zawartość");
    AppendMenuW(bar, MF_STRING, command_id::CzytajNowy, L"Czytaj &nowy");
    AppendMenuW(bar, MF_STRING, command_id::Czcionka1, L"&Czcionka");
    return bar;
}

// Makes a font that the caller owns and must delete. The negative height asks for the height of
// the characters without internal leading: 10 points at 96 dots per inch give -MulDiv(10, 96, 72)
// = -13.
HFONT ChosenFont(const toolkit::FontChoice& choice)
{
    HDC screen = GetDC(nullptr);
    const int height = -MulDiv(choice.pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    return CreateFontW(height, 0, 0, 0, choice.bold ? FW_BOLD : FW_NORMAL, choice.italic, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       FIXED_PITCH | FF_MODERN, platform::WideFromUtf8(choice.family).c_str());
}

// The text's font until one is chosen, in pixels.
constexpr int FirstTextHeight = 11;

// The face the system really shows for font, at its size in points.
toolkit::FontChoice ShownFont(HFONT font)
{
    // A memory context is enough to let the system match the font; nothing is drawn on it.
    HDC context = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(context, font);
    wchar_t face[LF_FACESIZE] = {};
    GetTextFaceW(context, LF_FACESIZE, face);
    TEXTMETRICW metrics{};
    GetTextMetricsW(context, &metrics);
    toolkit::FontChoice shown;
    shown.family = platform::Utf8FromWide(face);
    // The reverse of the sum in ChosenFont: a height of 16 with internal leading of 3 leaves 13
    // pixels, which at 96 dots per inch is 9.75 and rounds to 10 points.
    shown.pointSize = MulDiv(metrics.tmHeight - metrics.tmInternalLeading, 72, GetDeviceCaps(context, LOGPIXELSY));
    shown.bold = metrics.tmWeight >= FW_BOLD;
    shown.italic = metrics.tmItalic != 0;
    // The font goes out of the context before the context is deleted; it still belongs to the
    // caller.
    SelectObject(context, previous);
    DeleteDC(context);
    return shown;
}

} // namespace

TRaport_Form::TRaport_Form()
{
    using namespace report_window;
    CreateForm(window_class::Raport, L"Raport", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, FirstWidth, FirstHeight,
               nullptr, CommandBar());
    // The first place and size are the outer frame's, not centred.
    PlaceInsideWorkArea(Handle(), RECT{Scaled(FirstLeft), Scaled(FirstTop), Scaled(FirstLeft) + Scaled(FirstWidth),
                                       Scaled(FirstTop) + Scaled(FirstHeight)});
}

// Creates the parts without a size and leaves placing them to Arrange, which must come last: it
// moves Memo1 and asks whether the find field is visible.
void TRaport_Form::CreateControls()
{
    Memo1 = std::make_unique<ReportView>(Handle(), command_id::RaportMemo1);
    Memo1->SetFont(FixedPitchFont(FirstTextHeight));
    HFONT font = DesignFont(L"MS Sans Serif", 13);
    findLabel_ = AddControl(Handle(), L"STATIC", L"Szukaj:", SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, 0, 0, 0, 0,
                            command_id::FindLabel, font);
    findField_ = AddControl(Handle(), L"EDIT", L"", ES_AUTOHSCROLL | WS_TABSTOP, 0, 0, 0, 0, command_id::FindField,
                            font, WS_EX_CLIENTEDGE);
    findResult_ = AddControl(Handle(), L"STATIC", L"", SS_LEFT | SS_CENTERIMAGE | SS_NOPREFIX, 0, 0, 0, 0,
                             command_id::FindResult, font);
    for (HWND part : {findLabel_, findField_, findResult_})
        ShowWindow(part, SW_HIDE);
    // Each key sends its id as a WM_COMMAND to the window, so keys and menu items meet in Command.
    const ACCEL keys[] = {
        {FVIRTKEY, VK_F8, command_id::NextMessage},
        {FVIRTKEY | FSHIFT, VK_F8, command_id::PreviousMessage},
        {FVIRTKEY | FCONTROL, 'F', command_id::FindText},
        {FVIRTKEY, VK_F3, command_id::FindNext},
        {FVIRTKEY | FSHIFT, VK_F3, command_id::FindPrevious},
    };
    accelerators_ = CreateAcceleratorTableW(const_cast<ACCEL*>(keys), static_cast<int>(std::size(keys)));
    Arrange();
}

// Gives the text the client area less the find bar. With a client height of 400 and a scale of
// one, an open bar takes 26, the text gets 374, and the bar's parts start at 376 with a height of
// 22.
void TRaport_Form::Arrange()
{
    RECT client;
    GetClientRect(Handle(), &client);
    const int bar = FindBarOpen() ? Scaled(FindBarHeight) : 0;
    // A window lower than the bar gives the text a height of 0 rather than a negative one.
    const int textHeight = std::max(0, static_cast<int>(client.bottom) - bar);
    MoveWindow(Memo1->Handle(), 0, 0, client.right, textHeight, TRUE);
    if (!bar)
        return;
    const int gap = Scaled(4);
    const int labelWidth = TextSize(L"Szukaj:", DesignFont(L"MS Sans Serif", 13)).cx;
    const int top = textHeight + Scaled(2);
    const int height = bar - Scaled(4);
    MoveWindow(findLabel_, gap, top, Scaled(labelWidth), height, TRUE);
    const int fieldLeft = gap * 2 + Scaled(labelWidth);
    MoveWindow(findField_, fieldLeft, top, Scaled(FindFieldWidth), height, TRUE);
    MoveWindow(findResult_, fieldLeft + Scaled(FindFieldWidth) + gap * 2, top, Scaled(FindResultWidth), height, TRUE);
}

// IsWindowVisible looks at the parents too, so while the report window is hidden this is false
// even if the field itself was left shown.
bool TRaport_Form::FindBarOpen() const { return IsWindowVisible(findField_) != FALSE; }

void TRaport_Form::OpenFindBar()
{
    for (HWND part : {findLabel_, findField_, findResult_})
        ShowWindow(part, SW_SHOW);
    // Comes after the parts are shown, because Arrange makes room for the bar by the field's
    // visibility.
    Arrange();
    SetFocus(findField_);
    // Selects the whole field, so that typing replaces the text of the last search.
    SendMessageW(findField_, EM_SETSEL, 0, -1);
}

// Hides the parts before Arrange, which then gives the text the full height again, and moves the
// focus from the hidden field back to the text.
void TRaport_Form::CloseFindBar()
{
    Memo1->StopFind();
    for (HWND part : {findLabel_, findField_, findResult_})
        ShowWindow(part, SW_HIDE);
    SetWindowTextW(findResult_, L"");
    Arrange();
    SetFocus(Memo1->Handle());
}

void TRaport_Form::FindAgain(bool forward)
{
    const std::wstring text = platform::WideFromUtf8(WindowText(findField_));
    if (text.empty()) {
        OpenFindBar();
        return;
    }
    // Cleared before the search starts: a short search can end, and its callback set the result,
    // before StartFind returns. Clearing it afterwards would wipe that result out.
    SetWindowTextW(findResult_, L"");
    Memo1->StartFind(text, forward,
                     [this](bool found) { SetWindowTextW(findResult_, found ? L"" : L"Nie znaleziono"); });
}

// Returns true when the message was used up here. Enter and Escape are taken first, and only when
// they are aimed at the find field; other messages go to the accelerator table.
bool TRaport_Form::TranslateKeys(MSG& message)
{
    if (message.message == WM_KEYDOWN && message.hwnd == findField_) {
        if (message.wParam == VK_RETURN) {
            // GetKeyState is negative while a key is held, so Enter searches forward and
            // Shift+Enter backward.
            FindAgain(GetKeyState(VK_SHIFT) >= 0);
            return true;
        }
        if (message.wParam == VK_ESCAPE) {
            CloseFindBar();
            return true;
        }
    }
    return TranslateAcceleratorW(Handle(), accelerators_, &message) != 0;
}

// The view goes first because it draws with chosenFont_, whose handle it merely borrows; the font
// is deleted when nothing uses it any more.
TRaport_Form::~TRaport_Form()
{
    Memo1.reset();
    if (accelerators_)
        DestroyAcceleratorTable(accelerators_);
    if (chosenFont_)
        DeleteObject(chosenFont_);
}

LRESULT TRaport_Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE: OnSize(); return 0;
    case WM_SETFOCUS: OnSetFocus(); return 0;
    // Breaks instead of returning, so that Form also gets the colour change.
    case WM_SYSCOLORCHANGE: OnSysColorChange(); break;
    }
    return Form::HandleMessage(message, wParam, lParam);
}

// Sizes that arrive before CreateControls has run are skipped; CreateControls ends with its own
// Arrange.
void TRaport_Form::OnSize()
{
    if (Memo1)
        Arrange();
}

// The window keeps no focus for itself but passes it to the text, where the caret and the movement
// keys work.
void TRaport_Form::OnSetFocus()
{
    if (Memo1)
        SetFocus(Memo1->Handle());
}

void TRaport_Form::OnSysColorChange()
{
    // The tints are mixed from the window's colour.
    if (Memo1)
        InvalidateRect(Memo1->Handle(), nullptr, TRUE);
}

void TRaport_Form::Command(int id)
{
    switch (id) {
    case command_id::ZamknijRaport: ZamknijRaportClick(); break;
    case command_id::Refresh: RefreshClick(); break;
    case command_id::CzytajNowy: CzytajNowyClick(); break;
    case command_id::Czcionka1: Czcionka1Click(); break;
    case command_id::NextMessage: Memo1->GoToNextMessage(); break;
    case command_id::PreviousMessage: Memo1->GoToPreviousMessage(); break;
    case command_id::FindText: OpenFindBar(); break;
    case command_id::FindNext: FindAgain(true); break;
    case command_id::FindPrevious: FindAgain(false); break;
    }
}

void TRaport_Form::ShowInFront()
{
    EnsureControls();
    // SW_RESTORE is kept for a minimised window, since it would also shrink a maximised one to its
    // normal size.
    ShowWindow(Handle(), IsIconic(Handle()) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(Handle());
    BringWindowToTop(Handle());
    // Comes after the window is shown, because the view does not start its work timer while it is
    // invisible.
    Memo1->Resume();
}

// Hands the load over to the view. This also works while the window is hidden: the first slice is
// read at once and the rest waits until the view is visible.
void TRaport_Form::ShowText(std::unique_ptr<report::ReportLoad> load)
{
    EnsureControls();
    Memo1->Load(std::move(load));
}

// This and the next two calls use Memo1 without EnsureControls, so the controls must exist
// already, as they do after ShowText or ShowInFront.
const report::ReportText& TRaport_Form::ShownText() const { return Memo1->Report(); }

void TRaport_Form::WhenIndexed(std::function<bool()> attempt) { Memo1->WhenIndexed(std::move(attempt)); }

void TRaport_Form::SelectLine(std::size_t line) { Memo1->SelectLine(line); }

void TRaport_Form::ZamknijRaportClick() { Close(); }

void TRaport_Form::RefreshClick() { RefreshReport(); }

void TRaport_Form::CzytajNowyClick() { ReadOtherReport(OpenDialog1); }

void TRaport_Form::Czcionka1Click()
{
    // The dialog opens on the font now in use, described by what the system really shows for it.
    HFONT shown = chosenFont_ ? chosenFont_ : FixedPitchFont(FirstTextHeight);
    const std::optional<toolkit::FontChoice> choice = ChooseReportFont(ShownFont(shown));
    if (!choice)
        return;
    FontDialog1 = *choice;
    // The old font is kept until the view has the new one, because the view holds just the handle
    // and must not be left with a deleted font. It is null at the first choice, when the text
    // still has its starting font.
    HFONT previous = chosenFont_;
    chosenFont_ = ChosenFont(*choice);
    Memo1->SetFont(chosenFont_);
    if (previous)
        DeleteObject(previous);
}
