/*
 * Shows the paths the program is set to use as a labelled listing in a text box. The constructor
 * leaves the box empty; the form's ShowConfig reads the path variables anew and replaces the whole
 * text. A path changed later therefore shows only after another call.
 */
#include "windows_win32/Config_Unit.h"

#include <string>

#include "globals/GlobalVar.h"
#include "platform/win32/wide_text.h"
#include "windows_win32/command_ids.h"
#include "windows_win32/forms.h"

TConfig_Form::TConfig_Form(HWND mainWindow)
{
    CreateForm(window_class::Config, L"   Konfiguracja", WS_POPUP | WS_CAPTION | WS_SYSMENU, WS_EX_DLGMODALFRAME,
               ClientWidth, ClientHeight, mainWindow, nullptr);
    CentreOnFirstShowing(mainWindow);
    // Created first, so it is first in the tab order and has the focus.
    Button1 = AddControl(Handle(), L"BUTTON", L"Zamknij", BS_DEFPUSHBUTTON | WS_TABSTOP, 464, 160, 80, 29,
                         command_id::ConfigButton1, DesignFont(L"MS Sans Serif", 13, true));
    // Long paths scroll sideways; they are never wrapped.
    Memo1 = AddControl(Handle(), L"EDIT", L"",
                       ES_MULTILINE | ES_AUTOHSCROLL | ES_WANTRETURN | WS_HSCROLL | WS_TABSTOP, 8, 0, 537, 153,
                       command_id::ConfigMemo1, FixedPitchFont(11), WS_EX_CLIENTEDGE);
}

void TConfig_Form::ShowConfig()
{
    // A null path marks a line that is only its label, here the dashed rule.
    struct Line {
        const char* label;
        const std::string* path;
    };
    const Line lines[] = {
        {"Edytor:     ", &EditorPath},
        {"Kompilator: ", &CompilerPath},
        {"--------------------------------------------------", nullptr},
        {"Help Reader:      ", &HelpReaderPath},
        {"Opis bibliotek:   ", &LibraryDocPath},
        {"Opis jezyka:      ", &LanguageDocPath},
        {"Opis kompilatora: ", &CompilerDocPath},
    };
    std::string listing;
    for (const Line& line : lines) {
        // No label is empty, so the listing is empty only before the first line, and the breaks
        // fall just between lines.
        if (!listing.empty())
            listing += "\r\n";
        listing += line.label + (line.path ? *line.path : std::string());
    }
    // The edit box copies the text, so the converted string may end with this statement.
    SetWindowTextW(Memo1, platform::WideFromUtf8(listing).c_str());
}

void TConfig_Form::Button1Click() { Close(); }

void TConfig_Form::Command(int id)
{
    // Enter and Esc work the window's one button.
    if (id == command_id::ConfigButton1 || id == IDOK || id == IDCANCEL)
        Button1Click();
}

// Does nothing while the form does not exist, so callers need no check of their own.
void ShowConfig()
{
    if (Config_Form)
        Config_Form->ShowConfig();
}
