// Runs under Wine for the ping figure: Durvan.exe's windows as the program
// entry makes them, the main window shown; once the file named gate is there
// (the benchmark's first ping was answered) it opens "Kompletny raport
// kompilacji" on the compile log of the working folder, turns the message loop
// until the whole log is indexed, then searches it for a text it does not
// hold until the search ends. It writes the moments each began and ended into
// the file named out, "load_start_ns=... load_end_ns=... find_start_ns=...
// find_end_ns=...", on Wine's performance counter (CLOCK_MONOTONIC_RAW) in ns.
//   report_ping <gate> <out>
#include <windows.h>

#include <commctrl.h>

#include <cstdio>
#include <functional>
#include <string>

#include "report_command/report_command.h"
#include "commands/status_bar.h"
#include "globals/startup_error.h"
#include "platform/win32/console_run.h"
#include "toolkit/win32/form.h"
#include "toolkit/win32/win32_toolkit.h"
#include "windows/win32/Main_Unit.h"
#include "windows/win32/Raport_Unit.h"
#include "windows/win32/forms.h"
#include "windows/win32/report_view.h"

namespace {

long long NowNs()
{
    LARGE_INTEGER frequency, counter;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&counter);
    return static_cast<long long>(static_cast<double>(counter.QuadPart) * 1e9 / static_cast<double>(frequency.QuadPart));
}

// Turns the message loop, as the program's own does, until done says so.
bool TurnUntil(const std::function<bool()>& done)
{
    while (!done()) {
        MsgWaitForMultipleObjectsEx(0, nullptr, 5, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
        MSG message;
        while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE))
            if (!DispatchOneMessage(message))
                return false;
    }
    return true;
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    if (__argc != 3)
        return 2;
    const std::wstring gate = __wargv[1];
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);
    Win32Toolkit toolkit;
    toolkit::InstallToolkit(&toolkit);
    CreateForms();
    if (!PrepareWorkDirOrExplain()) {
        DestroyForms();
        return 1;
    }
    UpdateStatusBar();
    ShowWindow(Main_Form->Handle(), SW_SHOW);
    UpdateWindow(Main_Form->Handle());
    bool ok = TurnUntil([&] { return GetFileAttributesW(gate.c_str()) != INVALID_FILE_ATTRIBUTES; });

    const long long loadStart = NowNs();
    ShowCompileReport();
    ReportView* view = Raport_Form->Memo1.get();
    ok = ok && view && TurnUntil([&] { return view->Report().Indexed(); });
    const long long loadEnd = NowNs();
    bool searched = false;
    const long long findStart = NowNs();
    if (ok) {
        view->StartFind(L"nowhere in the log", true, [&](bool) { searched = true; });
        ok = TurnUntil([&] { return searched; });
    }
    const long long findEnd = NowNs();

    FILE* out = _wfopen(__wargv[2], L"w");
    if (out) {
        std::fprintf(out, "load_start_ns=%lld load_end_ns=%lld find_start_ns=%lld find_end_ns=%lld ok=%lld\n",
                     loadStart, loadEnd, findStart, findEnd, ok ? 1LL : -1LL);
        std::fclose(out);
    }
    DestroyForms();
    toolkit::InstallToolkit(nullptr);
    return ok && out ? 0 : 1;
}
