// Runs under Wine beside the click on "Kompiluj": a window program with no
// console, as Durvan.exe is, that does what the click does on Wine's side and
// nothing of Durvan's: it starts the compiler on Start.pas as Durvan's compile
// does (suspended, without a console window, in a job that ends it), waits for
// it and shows the box of its outcome with MessageBoxW, owned by a window of
// its own, as warm as Durvan's after a click: the window and a first box are
// shown before, the box closed at once. Then it runs the
// compiler once more from a console of its own that the compiler inherits.
// It writes into the file named "start ns, console-less ms, shared-console ms":
// the performance counter when the first start began, in nanoseconds (Wine
// counts it on CLOCK_MONOTONIC_RAW), and both runs, start to the end of the wait.
// With "ready" it does what Durvan.exe does now: the compiler runs in a hidden
// console made before, and the box is a dialog of the same caption made hidden
// before the compiler starts, shown in place of MessageBoxW. What is left is
// Wine's own for a window program: starting the compiler and showing a window.
//   compiler_start <fpc.exe> <working folder> <out file> error|question [ready]
#include <windows.h>

#include <cstdio>
#include <cwchar>
#include <string>

namespace {

double Ms(LONGLONG ticks)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return static_cast<double>(ticks) * 1000.0 / static_cast<double>(frequency.QuadPart);
}

LONGLONG Now()
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

// Start to the end of the wait, or a negative time when it could not start.
double RunCompiler(const std::wstring& compiler, const std::wstring& folder, DWORD flags, LONGLONG& start)
{
    std::wstring commandLine = L"\"" + compiler + L"\" Start.pas -vv";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    start = Now();
    if (!CreateProcessW(compiler.c_str(), commandLine.data(), nullptr, nullptr, FALSE, flags | CREATE_SUSPENDED,
                        nullptr, folder.c_str(), &startup, &started))
        return -1;
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    AssignProcessToJobObject(job, started.hProcess);
    ResumeThread(started.hThread);
    WaitForSingleObject(started.hProcess, INFINITE);
    const double elapsed = Ms(Now() - start);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    CloseHandle(job);
    return elapsed;
}

HHOOK boxHook = nullptr;

// Closes the warming box as soon as it is up.
LRESULT CALLBACK CloseAtOnce(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_ACTIVATE)
        PostMessageW(reinterpret_cast<HWND>(wParam), WM_COMMAND, IDOK, 0);
    return CallNextHookEx(boxHook, code, wParam, lParam);
}

HWND ShownWindow()
{
    WNDCLASSW windowClass{};
    windowClass.lpfnWndProc = DefWindowProcW;
    windowClass.hInstance = GetModuleHandleW(nullptr);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"CompilerStart";
    RegisterClassW(&windowClass);
    HWND window = CreateWindowW(windowClass.lpszClassName, L"compiler_start", WS_OVERLAPPEDWINDOW, 0, 0, 400, 200,
                                nullptr, nullptr, windowClass.hInstance, nullptr);
    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    boxHook = SetWindowsHookExW(WH_CBT, CloseAtOnce, nullptr, GetCurrentThreadId());
    MessageBoxW(window, L"Kompilacja", L"compiler_start", MB_OK | MB_ICONWARNING);
    UnhookWindowsHookEx(boxHook);
    return window;
}

struct ReadyBox {
    HWND window = nullptr;
    bool done = false;
};

INT_PTR CALLBACK ReadyBoxProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        SetWindowLongPtrW(window, DWLP_USER, lParam);
    else if (message == WM_COMMAND)
        reinterpret_cast<ReadyBox*>(GetWindowLongPtrW(window, DWLP_USER))->done = true;
    return FALSE;
}

// The dialog of the box, with its text and buttons, hidden until Show.
void MakeReadyBox(HWND owner, bool question, ReadyBox& box)
{
    struct {
        DLGTEMPLATE dialog;
        WORD menu, windowClass, title;
    } empty{};
    empty.dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
    box.window = CreateDialogIndirectParamW(nullptr, &empty.dialog, owner, ReadyBoxProcedure,
                                            reinterpret_cast<LPARAM>(&box));
    SetWindowTextW(box.window, question ? L" Kompilacja i uruchomienie programu" : L" Błąd kompilacji!");
    CreateWindowExW(0, L"STATIC", L"Kompilacja zakończona sukcesem! Uruchomić program?", WS_CHILD | WS_VISIBLE, 56, 12,
                    244, 24, box.window, nullptr, nullptr, nullptr);
    CreateWindowExW(0, L"BUTTON", question ? L"&Tak" : L"OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                    93, 48, 48, 24, box.window, reinterpret_cast<HMENU>(question ? IDYES : IDOK), nullptr, nullptr);
    if (question)
        CreateWindowExW(0, L"BUTTON", L"&Nie", WS_CHILD | WS_VISIBLE | WS_TABSTOP, 157, 48, 48, 24, box.window,
                        reinterpret_cast<HMENU>(IDNO), nullptr, nullptr);
    SetWindowPos(box.window, nullptr, 800, 480, 305, 105, SWP_NOZORDER | SWP_NOACTIVATE);
}

void ShowReadyBox(HWND owner, ReadyBox& box)
{
    ShowWindow(box.window, SW_SHOW);
    EnableWindow(owner, FALSE);
    MSG message;
    while (!box.done && GetMessageW(&message, nullptr, 0, 0) > 0)
        if (!IsDialogMessageW(box.window, &message)) {
            TranslateMessage(&message);
            DispatchMessageW(&message);
        }
    EnableWindow(owner, TRUE);
    DestroyWindow(box.window);
}

} // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int)
{
    int argc = 0;
    wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
    if (!argv || argc < 5)
        return 2;
    const bool question = std::wcscmp(argv[4], L"question") == 0;
    const bool ready = argc > 5 && std::wcscmp(argv[5], L"ready") == 0;
    const HWND window = ShownWindow();
    ReadyBox box;
    if (ready) {
        MakeReadyBox(window, question, box);
        AllocConsole();
        ShowWindow(GetConsoleWindow(), SW_HIDE);
    }
    LONGLONG start = 0, unused = 0;
    const double consoleLess = RunCompiler(argv[1], argv[2], ready ? 0 : CREATE_NO_WINDOW, start);
    // Texts of the same length as Durvan's boxes.
    if (ready)
        ShowReadyBox(window, box);
    else if (question)
        MessageBoxW(window, L"Kompilacja zakończona sukcesem! Uruchomić program?",
                    L" Kompilacja i uruchomienie programu", MB_YESNO | MB_ICONQUESTION);
    else
        MessageBoxW(window, L"Błąd kompilacji w wierszu: 2 kolumna: 6\r\nKomunikat kompilatora: Error: Illegal expression",
                    L" Błąd kompilacji!", MB_OK | MB_ICONWARNING);
    // Made before the clock runs, and hidden: only the compiler's start is timed.
    if (!ready) {
        AllocConsole();
        ShowWindow(GetConsoleWindow(), SW_HIDE);
    }
    const double sharedConsole = RunCompiler(argv[1], argv[2], 0, unused);
    FILE* out = _wfopen(argv[3], L"w");
    if (!out)
        return 1;
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    const long long startNs = static_cast<long long>(static_cast<double>(start) * 1e9 / static_cast<double>(frequency.QuadPart));
    std::fprintf(out, "%lld %.3f %.3f\n", startNs, consoleLess, sharedConsole);
    std::fclose(out);
    return consoleLess < 0 || sharedConsole < 0 ? 1 : 0;
}
