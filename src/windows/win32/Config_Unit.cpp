#include "windows/win32/Config_Unit.h"

#include <string>

#include "globals/config_file.h"
#include "platform/win32/wide_text.h"
#include "texts/window_texts.h"
#include "windows/win32/command_ids.h"
#include "windows/win32/forms.h"

TConfig_Form::TConfig_Form(HWND mainWindow)
{
    CreateForm(window_class::Config, L"   Konfiguracja", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME,
               ClientWidth, ClientHeight, mainWindow, nullptr);
    CentreOnFirstShowing(mainWindow);
}

void TConfig_Form::CreateControls()
{
    // Created first, so it is first in the tab order and has the focus.
    Button1 = AddControl(Handle(), L"BUTTON", L"Zamknij", BS_DEFPUSHBUTTON | WS_TABSTOP, 464, 160, 80, 29,
                         command_id::ConfigButton1, DesignFont(L"MS Sans Serif", 13, true));
    // Long paths scroll sideways; they are never wrapped.
    Memo1 = AddControl(Handle(), L"EDIT", L"",
                       ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN | WS_HSCROLL | WS_TABSTOP, 8, 0, 537, 153,
                       command_id::ConfigMemo1, FixedPitchFont(11), WS_EX_CLIENTEDGE);
    // In the room left of "Zamknij"; a long path loses its middle, not the file's name.
    FileLabel = AddControl(Handle(), L"STATIC", L"", SS_LEFT | SS_NOPREFIX | SS_PATHELLIPSIS | SS_CENTERIMAGE, 8, 160,
                           448, 29, command_id::ConfigFileLabel, DesignFont(L"MS Sans Serif", 11));
}

void TConfig_Form::ShowConfig()
{
    EnsureControls();
    std::string listing;
    for (const std::string& line : ConfigListing())
        listing += (listing.empty() ? "" : "\r\n") + line;
    SetWindowTextW(Memo1, platform::WideFromUtf8(listing).c_str());
    SetWindowTextW(FileLabel, platform::WideFromUtf8(ConfigFileLead() + ConfigFileInUse()).c_str());
}

void TConfig_Form::Button1Click() { Close(); }

void TConfig_Form::Command(int id)
{
    // Enter and Esc work the window's one button.
    if (id == command_id::ConfigButton1 || id == IDOK || id == IDCANCEL)
        Button1Click();
}

void ShowConfig()
{
    if (Config_Form)
        Config_Form->ShowConfig();
}
