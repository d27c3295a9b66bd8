#include <windows.h>

#include <commctrl.h>

#include <string>

#include "commands/status_bar.h"
#include "platform/system.h"
#include "platform/win32/console_run.h"
#include "globals/startup_error.h"
#include "windows/win32/Main_Unit.h"
#include "toolkit/win32/form.h"
#include "windows/win32/forms.h"
#include "toolkit/win32/win32_toolkit.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    // The one use of the command line: Durvan.exe as the console wrapper of a
    // compiled program. The runtime's own split of it, by the same rules as
    // CommandLineToArgvW, spares loading the shell's library at start-up.
    if (__wargv && __argc == 4 && std::wstring(__wargv[1]) == platform::ConsoleRunSwitch)
        return platform::RunConsoleProgram(__wargv[2], __wargv[3]);

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    Win32Toolkit toolkit;
    toolkit::InstallToolkit(&toolkit);
    platform::UseConsoleWrapper(platform::ExecutablePath());

    CreateForms();
    if (!PrepareWorkDirOrExplain()) {
        DestroyForms();
        return 1;
    }
    UpdateStatusBar();
    ShowWindow(Main_Form->Handle(), SW_SHOW);
    UpdateWindow(Main_Form->Handle());
    RunMessageLoop();
    DestroyForms();
    toolkit::InstallToolkit(nullptr);
    return 0;
}
