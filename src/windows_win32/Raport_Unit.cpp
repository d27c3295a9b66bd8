/*
 * Shows report files from the working folder in a window of their own, with its commands directly
 * on the menu bar. Opening a file, refreshing and showing the compiler's log all end in
 * LoadReport, which remembers the name, checks the file and hands its text to the view in Memo1.
 * The view fills the window's inside and takes the focus. LoadReport needs the form only once the
 * file is found; without a form it throws.
 */
#include "windows_win32/Raport_Unit.h"

#include <stdexcept>

#include "commands/compile.h"
#include "globals/GlobalVar.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "platform/win32/wide_text.h"
#include "report/report_file.h"
#include "report/report_text.h"
#include "toolkit/toolkit.h"
#include "windows_win32/command_ids.h"
#include "windows_win32/forms.h"
#include "windows_win32/report_view.h"

// The name last asked for, without its folder; RefreshClick loads it again.
std::string LastReportName;

namespace {

// Pairs of a description and its pattern, all parted by bars.
const char* const ReportFilter = "Pliki raportów (*.txt)|*.TXT|Pliki raportów (*.log)|*.LOG|"
                                 "Pliki raportów (*.rpt)|*.RPT|Inne pliki (*.*)|*.*";

TRaport_Form& ReportForm()
{
    if (!Raport_Form)
        throw std::logic_error("the report window has not been created");
    return *Raport_Form;
}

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

HFONT ChosenFont(const toolkit::FontChoice& choice)
{
    HDC screen = GetDC(nullptr);
    // Turns points into dots: 10 points at 96 dots an inch give 10 * 96 / 72, rounded to 13. The
    // minus sign asks for the height of the letters, not of the whole line cell.
    const int height = -MulDiv(choice.pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    return CreateFontW(height, 0, 0, 0, choice.bold ? FW_BOLD : FW_NORMAL, choice.italic, FALSE, FALSE,
                       DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                       FIXED_PITCH | FF_MODERN, platform::WideFromUtf8(choice.family).c_str());
}

} // namespace

TRaport_Form::TRaport_Form()
{
    CreateForm(window_class::Raport, L"Raport", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, FirstWidth, FirstHeight,
               nullptr, CommandBar());
    // The first place and size are the outer frame's, not centred.
    SetWindowPos(Handle(), nullptr, Scaled(FirstLeft), Scaled(FirstTop), Scaled(FirstWidth), Scaled(FirstHeight),
                 SWP_NOZORDER | SWP_NOACTIVATE);
    // Window messages sent while CreateForm runs come before the view exists, which is why
    // HandleMessage tests Memo1. The view missed those sizes, so it is fitted by hand below.
    Memo1 = std::make_unique<ReportView>(Handle(), command_id::RaportMemo1);
    Memo1->SetFont(FixedPitchFont(11));
    RECT client;
    GetClientRect(Handle(), &client);
    MoveWindow(Memo1->Handle(), 0, 0, client.right, client.bottom, FALSE);
}

TRaport_Form::~TRaport_Form()
{
    // The view goes first, since it may still be using the chosen font deleted next.
    Memo1.reset();
    if (chosenFont_)
        DeleteObject(chosenFont_);
}

LRESULT TRaport_Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_SIZE:
        if (Memo1)
            MoveWindow(Memo1->Handle(), 0, 0, LOWORD(lParam), HIWORD(lParam), TRUE);
        return 0;
    case WM_SETFOCUS:
        // Hands the focus on, so that the keys work on the report's text as soon as the window is
        // active.
        if (Memo1)
            SetFocus(Memo1->Handle());
        return 0;
    }
    return Form::HandleMessage(message, wParam, lParam);
}

void TRaport_Form::Command(int id)
{
    switch (id) {
    case command_id::ZamknijRaport: ZamknijRaportClick(); break;
    case command_id::Refresh: RefreshClick(); break;
    case command_id::CzytajNowy: CzytajNowyClick(); break;
    case command_id::Czcionka1: Czcionka1Click(); break;
    }
}

void TRaport_Form::ShowInFront()
{
    // SW_SHOW would leave a minimised window minimised, so that one is restored.
    ShowWindow(Handle(), IsIconic(Handle()) ? SW_RESTORE : SW_SHOW);
    SetForegroundWindow(Handle());
    BringWindowToTop(Handle());
}

void TRaport_Form::ZamknijRaportClick() { Close(); }

void TRaport_Form::RefreshClick() { LoadReport(LastReportName); }

void TRaport_Form::CzytajNowyClick()
{
    OpenDialog1.Setup("Czytaj plik raportu", ReportFilter, "*.txt", WorkDir);
    if (!OpenDialog1.Execute())
        return;
    // Reports are read from the working folder only, by their bare name.
    const std::string name = platform::FileNamePart(OpenDialog1.FileName());
    if (!name.empty())
        LoadReport(name);
}

void TRaport_Form::Czcionka1Click()
{
    // Works on a copy, so a cancelled dialog leaves the remembered choice as it was.
    toolkit::FontChoice choice = FontDialog1;
    choice.fixedPitchOnly = true;
    choice.minSize = 6;
    choice.maxSize = 14;
    if (!toolkit::UI().RunFontDialog(choice))
        return;
    FontDialog1 = choice;
    // The old font is deleted only after the view has been given the new one; a font still in use
    // must not go.
    HFONT previous = chosenFont_;
    chosenFont_ = ChosenFont(choice);
    Memo1->SetFont(chosenFont_);
    if (previous)
        DeleteObject(previous);
}

void LoadReport(const std::string& name)
{
    // Stored before the check, so a file that is missing now can be fetched with a refresh once it
    // is there.
    LastReportName = name;
    // Joined without a separator, so WorkDir has to end with one.
    const std::string path = WorkDir + name;
    if (!platform::FileExists(path)) {
        // The window keeps its earlier caption and text when the file is missing.
        toolkit::WarningMessage("Nie można odnaleźć pliku raportu: " + name, " Błąd!");
        return;
    }
    TRaport_Form& form = ReportForm();
    form.SetCaption("Raport: " + name);
    form.Memo1->SetReport(report::ReportText(report::ReadReportFile(path)));
}

void ShowCompileReport()
{
    // The window comes up first, so it is in front even when the log is missing and only the
    // warning follows.
    ReportForm().ShowInFront();
    LoadReport(CompileLogName);
}
