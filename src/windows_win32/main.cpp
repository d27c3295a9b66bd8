/*
 * Starts the program, either as a console wrapper that returns the wrapped run's result, or with
 * its windows, which live from CreateForms until the message loop ends.
 */
#include <windows.h>

#include <commctrl.h>
#include <shellapi.h>

#include <string>

#include "commands/status_bar.h"
#include "platform/system.h"
#include "platform/win32/console_run.h"
#include "globals/startup_error.h"
#include "windows_win32/Main_Unit.h"
#include "windows_win32/form.h"
#include "windows_win32/forms.h"
#include "windows_win32/win32_toolkit.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int count = 0;
    LPWSTR* arguments = CommandLineToArgvW(GetCommandLineW(), &count);
    // The one use of the command line: Durvan.exe as the console wrapper of a compiled program.
    if (arguments && count == 4 && std::wstring(arguments[1]) == platform::ConsoleRunSwitch)
        return platform::RunConsoleProgram(arguments[2], arguments[3]);
    LocalFree(arguments);

    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    Win32Toolkit toolkit;
    toolkit::InstallToolkit(&toolkit);
    platform::UseConsoleWrapper(platform::ExecutablePath());

    CreateForms(toolkit);
    // Checked before the main window is shown; a failure ends the program with exit code 1.
    if (!PrepareWorkDirOrExplain()) {
        DestroyForms();
        return 1;
    }
    UpdateStatusBar();
    ShowWindow(Main_Form->Handle(), SW_SHOW);
    UpdateWindow(Main_Form->Handle());
    RunMessageLoop();
    // The windows go first, while the toolkit is still installed.
    DestroyForms();
    toolkit::InstallToolkit(nullptr);
    return 0;
}
