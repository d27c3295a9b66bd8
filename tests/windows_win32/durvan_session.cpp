/*
 * Runs Durvan.exe as a separate process and works it through window messages, files and process
 * handles. A session prepares its folders, starts the program with a profile of its own and keeps
 * the process and main window that the later calls use. Commands are posted, and their effects are
 * then awaited by polling with WaitUntil, because the two processes run independently. Texts the
 * system does not carry across processes are fetched through memory allocated inside Durvan. The
 * destructor closes the program before the temporary folders are removed.
 */
#include "durvan_session.h"

#include <commctrl.h>
#include <tlhelp32.h>

#include <cwchar>
#include <filesystem>
#include <functional>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "windows/win32/command_ids.h"

// The path has to be absolute: /build/Durvan.exe becomes Z:\build\Durvan.exe, while without the
// leading slash Z: would mean that drive's current folder.
std::wstring HostPath(const char* path)
{
    std::wstring windows = L"Z:" + Wide(path);
    for (wchar_t& c : windows)
        if (c == L'/')
            c = L'\\';
    return windows;
}

std::wstring ClassOf(HWND window)
{
    wchar_t name[256];
    // A window that has closed in the meantime gives length 0 and so an empty name, which matches
    // no class looked for.
    const int length = GetClassNameW(window, name, 256);
    return std::wstring(name, static_cast<std::size_t>(length > 0 ? length : 0));
}

std::vector<HWND> TopLevelWindows(DWORD processId, bool shown)
{
    // The callback cannot capture and still be passed to EnumWindows, so the criteria and the
    // result travel through its LPARAM. EnumWindows returns after the last callback, so a local
    // variable lives long enough.
    struct Search {
        DWORD processId;
        bool shown;
        std::vector<HWND> found;
    } search{processId, shown, {}};
    EnumWindows(
        [](HWND window, LPARAM context) -> BOOL {
            auto* search = reinterpret_cast<Search*>(context);
            DWORD owner = 0;
            GetWindowThreadProcessId(window, &owner);
            if (owner == search->processId && (IsWindowVisible(window) != FALSE) == search->shown)
                search->found.push_back(window);
            // FALSE would end the enumeration at this window.
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.found;
}

namespace {

// #32770 is the system's class for dialogs in general, so the child controls have to decide. A
// yes/no box has no OK button, hence the second id.
bool IsMessageBox(HWND window)
{
    // The file and font dialogs have a type or face list; a box has neither.
    return ClassOf(window) == L"#32770" && !GetDlgItem(window, FileTypeCombo) &&
           (GetDlgItem(window, IDOK) || GetDlgItem(window, IDYES));
}

} // namespace

std::string TextOf(HWND window)
{
    // WM_GETTEXT crosses processes; GetWindowText would not ask a control of another one.
    const LRESULT length = SendMessageW(window, WM_GETTEXTLENGTH, 0, 0);
    // The length leaves out the terminating null, but the size given to WM_GETTEXT counts it: six
    // characters need room for seven.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    const LRESULT got = SendMessageW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    // Cuts off the terminator, and also follows a text that became shorter between the two
    // messages.
    text.resize(static_cast<std::size_t>(got));
    return Utf8(text);
}

void WriteFile(const std::wstring& path, const std::string& bytes)
{
    // Binary mode keeps the bytes as given; text mode would turn "\r\n" into "\r\r\n".
    std::ofstream(std::filesystem::path(path), std::ios::binary) << bytes;
}

// A file that cannot be opened gives an empty string, so callers that must tell it from an empty
// file ask Exists first.
std::string ReadFile(const std::wstring& path)
{
    std::ifstream file(std::filesystem::path(path), std::ios::binary);
    std::ostringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

bool IsGone(HWND box) { return !IsWindow(box) || !IsWindowVisible(box); }

void PressConsoleKey(HANDLE input, wchar_t key, WORD virtualKey)
{
    INPUT_RECORD events[2]{};
    for (int i = 0; i < 2; ++i) {
        events[i].EventType = KEY_EVENT;
        // The first record is the press, the second the release of the same key.
        events[i].Event.KeyEvent.bKeyDown = i == 0;
        events[i].Event.KeyEvent.wRepeatCount = 1;
        events[i].Event.KeyEvent.wVirtualKeyCode = virtualKey;
        events[i].Event.KeyEvent.uChar.UnicodeChar = key;
    }
    DWORD written = 0;
    WriteConsoleInputW(input, events, 2, &written);
}

std::wstring Fixture(const std::string& relative)
{
    std::wstring path = HostPath(DURVAN_FIXTURES) + L"\\" + Wide(relative);
    // HostPath has converted its own part; this pass is for slashes in the relative name.
    for (wchar_t& c : path)
        if (c == L'/')
            c = L'\\';
    return path;
}

ScopedEnvironment::ScopedEnvironment(const wchar_t* name, const std::wstring& value) : name_(name)
{
    wchar_t previous[MAX_PATH * 4];
    const DWORD length = GetEnvironmentVariableW(name, previous, MAX_PATH * 4);
    // Length 0 leaves previous_ without a value, which the destructor takes as "was not set".
    if (length > 0)
        previous_ = std::wstring(previous, length);
    SetEnvironmentVariableW(name, value.c_str());
}

ScopedEnvironment::~ScopedEnvironment()
{
    // A null value deletes the variable, so one that was missing before is missing again.
    SetEnvironmentVariableW(name_.c_str(), previous_ ? previous_->c_str() : nullptr);
}

TempFolder::TempFolder()
{
    wchar_t base[MAX_PATH];
    GetTempPathW(MAX_PATH, base);
    // Shared by the folders of this process, so several alive at once get different numbers; the
    // process id keeps parallel test runs apart.
    static unsigned counter = 0;
    for (;;) {
        path_ = std::wstring(base) + L"durvan-" + std::to_wstring(GetCurrentProcessId()) + L"-" +
                std::to_wstring(++counter) + L"\\";
        if (CreateDirectoryW(path_.c_str(), nullptr))
            return;
        // A folder left by an earlier process with the same id just leads to the next number.
        // Other errors would repeat for each number, so they end the loop.
        if (GetLastError() != ERROR_ALREADY_EXISTS)
            throw std::runtime_error("no temporary folder");
    }
}

TempFolder::~TempFolder()
{
    // With an error code remove_all reports failure instead of throwing, which a destructor must
    // not do. Files still in use then stay behind.
    std::error_code ignored;
    std::filesystem::remove_all(std::filesystem::path(path_), ignored);
}

StandIn::StandIn(const std::wstring& folder, const std::wstring& name) : path_(folder + name + L".exe")
{
    if (!CopyFileW(HostPath(DURVAN_STAND_IN).c_str(), path_.c_str(), FALSE))
        throw std::runtime_error("the stand-in tool cannot be copied");
}

// Sets the path without touching the disk, so the program may be compiled there later.
StandIn StandIn::MadeBy(const std::wstring& folder, const std::wstring& name)
{
    StandIn made;
    made.path_ = folder + name + L".exe";
    return made;
}

void StandIn::Behave(const std::vector<ToolStep>& steps) const
{
    // The endings follow the full file name, so the plan of fpc.exe lies beside it under names
    // starting with fpc.exe.
    for (const auto& [ending, bytes] : stand_in::PlanFiles(steps))
        WriteFile(path_ + platform::WideFromUtf8(ending), bytes);
}

bool StandIn::Ran() const { return Exists(path_ + L".done"); }

bool StandIn::Recorded() const { return Exists(path_ + L".record"); }

// Without this a .done file from the previous run would satisfy WaitForRecord at once and hand
// back the old record. Files that are not there do no harm, as the result is not looked at.
void StandIn::ForgetRun() const
{
    DeleteFileW((path_ + L".record").c_str());
    DeleteFileW((path_ + L".done").c_str());
}

std::optional<StandIn::Record> StandIn::WaitForRecord(int timeoutMs) const
{
    // The wait is for .done, although the content comes from .record; a record alone does not end
    // it.
    if (!WaitUntil([&] { return Ran(); }, timeoutMs))
        return std::nullopt;
    return stand_in::ParseRecord(ReadFile(path_ + L".record"));
}

DurvanSession::DurvanSession(const std::vector<std::wstring>& configuration)
{
    const std::wstring program = ProgramFolder() + L"Durvan.exe";
    if (!CopyFileW(HostPath(DURVAN_EXE).c_str(), program.c_str(), FALSE))
        throw std::runtime_error("Durvan.exe cannot be copied");
    // An empty list leaves the folder without a Durvan.par, which differs from writing an empty
    // one.
    if (!configuration.empty())
        WriteConfiguration(configuration);

    Start(program);
}

DurvanSession::DurvanSession(const std::function<void(const std::wstring& programFolder)>& prepare)
{
    const std::wstring program = ProgramFolder() + L"Durvan.exe";
    if (!CopyFileW(HostPath(DURVAN_EXE).c_str(), program.c_str(), FALSE))
        throw std::runtime_error("Durvan.exe cannot be copied");
    // Runs between the copy and the start, so what it writes is in place when Durvan comes up.
    prepare(ProgramFolder());
    Start(program);
}

// The folder keeps its final backslash: C:\Apps\Durvan.exe gives C:\Apps\. That is the form
// ProgramFolder() has for temporary folders too, so names can be appended directly.
DurvanSession::DurvanSession(const Installed& installed)
    : installedFolder_(installed.program.substr(0, installed.program.rfind(L'\\') + 1))
{
    Start(installed.program);
}

void DurvanSession::Start(const std::wstring& program)
{
    // USERPROFILE and APPDATA are the settings Durvan reads from its environment.
    std::wstring profile = profile_.Path();
    // Path() ends with a backslash, which USERPROFILE by custom does not have.
    profile.pop_back();
    // CreateDirectoryW makes one level at a time, so AppData has to exist before Roaming in it.
    CreateDirectoryW((profile_.Path() + L"AppData").c_str(), nullptr);
    CreateDirectoryW(AppData().c_str(), nullptr);
    // The new process copies this environment when it is created, so the two variables need to
    // hold just until then; both are restored when Start returns.
    const ScopedEnvironment userProfile(L"USERPROFILE", profile);
    const ScopedEnvironment appData(L"APPDATA", AppData());
    // Quoted because the path may hold blanks, and kept in a string of its own because
    // CreateProcessW may write into the command-line buffer.
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    // Under a loaded Wine the copy just made is now and then not yet ready to be
    // started; a few tries tell that apart from a program that cannot start.
    BOOL ok = FALSE;
    DWORD error = 0;
    for (int attempt = 0; attempt < 5 && !ok; ++attempt) {
        if (attempt > 0)
            Sleep(200);
        // Without the test's console, as the desktop starts a window program
        // (Wine would hand the console down to it).
        ok = CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, FALSE, DETACHED_PROCESS, nullptr,
                            Scratch().c_str(), &startup, &started_);
        if (!ok)
            error = GetLastError();
    }
    if (!ok)
        throw std::runtime_error("Durvan.exe does not start (error " + std::to_string(error) + ")");
    // Returns early once Durvan waits for input. Its result is not used, since the search for the
    // main window below decides whether the start worked.
    WaitForInputIdle(started_.hProcess, 10000);
    main_ = WaitForWindow(window_class::Main, {}, 20000);
    if (!main_)
        throw std::runtime_error("no main window came up");
}

// Goes from the gentle to the forcible: boxes are answered, the exit command is posted, and a
// process still alive after five seconds is terminated. The handles are closed last, because the
// search for children and the final wait depend on them.
DurvanSession::~DurvanSession()
{
    if (started_.hProcess) {
        // Boxes still up would hold the command that the closing waits behind.
        for (int i = 0; i < 5; ++i)
            if (const auto box = CurrentBox())
                Answer(*box, GetDlgItem(box->window, IDNO) ? IDNO : IDOK);
        if (IsWindow(main_))
            PostMessageW(main_, WM_COMMAND, command_id::MainId("Koniec1"), 0);
        if (WaitForSingleObject(started_.hProcess, 5000) != WAIT_OBJECT_0)
            TerminateProcess(started_.hProcess, 1);
        // Children are found by their parent's id. The handle still open on Durvan keeps that id
        // from being given to another process, so the search also holds after Durvan has ended.
        for (DWORD child : ChildProcesses())
            if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, child)) {
                TerminateProcess(process, 1);
                CloseHandle(process);
            }
        // TerminateProcess does not wait for the end. The temporary folders are removed right
        // after this body, and a running program's file cannot be deleted.
        WaitForSingleObject(started_.hProcess, 5000);
        CloseHandle(started_.hThread);
        CloseHandle(started_.hProcess);
    }
}

void DurvanSession::WriteConfiguration(const std::vector<std::wstring>& lines) const
{
    std::string text;
    for (const std::wstring& line : lines)
        text += Utf8(line) + "\r\n";
    // Has to happen before Start. Lines are stored as UTF-8, the last one also ending in "\r\n".
    WriteFile(ProgramFolder() + L"Durvan.par", text);
}

void DurvanSession::Press(HWND window, int commandId) const
{
    // Posted, not sent: a command that opens a box returns after the box is answered, and a sent
    // message would hold the test until then.
    PostMessageW(window, WM_COMMAND, MAKEWPARAM(commandId, 0), 0);
}

HWND DurvanSession::FindWindowOf(const wchar_t* className, const std::wstring& caption) const
{
    // Looks at shown windows alone, the default of TopLevelWindows. The class is compared first,
    // so captions are asked of matching windows only.
    for (HWND window : TopLevelWindows(ProcessId()))
        if (ClassOf(window) == className && (caption.empty() || Wide(TextOf(window)) == caption))
            return window;
    return nullptr;
}

HWND DurvanSession::WaitForWindow(const wchar_t* className, const std::wstring& caption, int timeoutMs) const
{
    HWND found = nullptr;
    // The condition stores what it finds, so after a timeout found holds the null of the last try.
    WaitUntil([&] { return (found = FindWindowOf(className, caption)) != nullptr; }, timeoutMs);
    return found;
}

std::optional<Box> DurvanSession::CurrentBox() const
{
    for (HWND window : TopLevelWindows(ProcessId()))
        if (IsMessageBox(window))
            return Box{window, TextOf(window), TextOf(GetDlgItem(window, BoxTextId))};
    return std::nullopt;
}

std::optional<Box> DurvanSession::WaitForBox(int timeoutMs) const
{
    std::optional<Box> box;
    WaitUntil([&] { return (box = CurrentBox()).has_value(); }, timeoutMs);
    return box;
}

// Sends what a click on the button would send to its dialog. Waiting for the box to go matters as
// much: otherwise the next WaitForBox could find this one again and take it for a new box.
void DurvanSession::Answer(const Box& box, int button) const
{
    PostMessageW(box.window, WM_COMMAND, MAKEWPARAM(button, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(box.window, button)));
    WaitUntil([&] { return IsGone(box.window); }, 5000);
}

Box DurvanSession::ExpectBox(int button) const
{
    // Without a box in time the result is an empty Box, so the caller's comparison of the text
    // fails. The texts are read before the answer and stay usable, while the window handle then
    // belongs to a box already dismissed.
    const std::optional<Box> box = WaitForBox();
    if (!box)
        return Box{};
    Answer(*box, button);
    return *box;
}

// Requires the list that IsMessageBox excludes, so a box that pops up meanwhile is not mistaken
// for the dialog.
HWND DurvanSession::WaitForDialog(const std::wstring& title, int timeoutMs) const
{
    HWND found = nullptr;
    WaitUntil(
        [&] {
            for (HWND window : TopLevelWindows(ProcessId()))
                if (ClassOf(window) == L"#32770" && (title.empty() || Wide(TextOf(window)) == title) &&
                    GetDlgItem(window, FileTypeCombo))
                    return (found = window) != nullptr;
            return false;
        },
        timeoutMs);
    return found;
}

void DurvanSession::ChooseFile(HWND dialog, const std::wstring& path) const
{
    // Dialogs differ in whether the name field is a combo box or a plain edit, so the second id is
    // the fallback.
    HWND name = GetDlgItem(dialog, FileNameCombo);
    if (!name)
        name = GetDlgItem(dialog, FileNameEdit);
    // Sent, so that the name is in the field before the posted OK is handled.
    SendMessageW(name, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(path.c_str()));
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    // A dialog that does not accept the name stays open; the call then returns after five seconds
    // all the same.
    WaitUntil([&] { return !IsWindow(dialog); }, 5000);
}

void DurvanSession::Cancel(HWND dialog) const
{
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                 reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDCANCEL)));
    WaitUntil([&] { return !IsWindow(dialog); }, 5000);
}

std::vector<std::string> DurvanSession::FilterEntries(HWND dialog) const
{
    HWND types = GetDlgItem(dialog, FileTypeCombo);
    std::vector<std::string> entries;
    const LRESULT count = SendMessageW(types, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        // The length leaves out the terminator, hence the + 1 below. An error is negative and is
        // treated as an empty entry, so the positions in the list are kept.
        const LRESULT length = SendMessageW(types, CB_GETLBTEXTLEN, static_cast<WPARAM>(i), 0);
        std::wstring text(static_cast<std::size_t>(length > 0 ? length : 0) + 1, L'\0');
        SendMessageW(types, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.data()));
        text.resize(static_cast<std::size_t>(length > 0 ? length : 0));
        entries.push_back(Utf8(text));
    }
    return entries;
}

std::string DurvanSession::PanelText(int panel) const
{
    HWND statusBar = GetDlgItem(main_, command_id::StatusBar1);
    // The status bar's texts do not cross processes by themselves: they are
    // read from a buffer placed in Durvan's memory.
    constexpr SIZE_T Room = 1024 * sizeof(wchar_t);
    void* remote = VirtualAllocEx(started_.hProcess, nullptr, Room, MEM_COMMIT, PAGE_READWRITE);
    if (!remote)
        return {};
    // The low word is the length; the high word holds the drawing style and would spoil the
    // number.
    const LRESULT length = LOWORD(SendMessageW(statusBar, SB_GETTEXTW, static_cast<WPARAM>(panel),
                                               reinterpret_cast<LPARAM>(remote)));
    std::wstring text(1024, L'\0');
    SIZE_T read = 0;
    ReadProcessMemory(started_.hProcess, remote, text.data(), Room, &read);
    VirtualFreeEx(started_.hProcess, remote, 0, MEM_RELEASE);
    // Keeps the length within the local buffer, with one place left for the terminator.
    text.resize(std::min<std::size_t>(static_cast<std::size_t>(length), 1023));
    return Utf8(text);
}

std::vector<DurvanSession::Tool> DurvanSession::AllTools() const
{
    std::vector<Tool> tools;
    std::vector<HWND> all;
    // TopLevelWindows returns either shown or hidden windows, but a tooltip counts here in both
    // states, so the windows are collected without that filter.
    EnumWindows(
        [](HWND window, LPARAM list) -> BOOL {
            reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
            return TRUE;
        },
        reinterpret_cast<LPARAM>(&all));
    // The tool descriptions are read through buffers placed in Durvan's memory.
    constexpr SIZE_T TextRoom = 512 * sizeof(wchar_t);
    // One block serves both parts: the structure at its start and the text directly behind it, at
    // remote + sizeof tool.
    auto* remote = static_cast<BYTE*>(
        VirtualAllocEx(started_.hProcess, nullptr, sizeof(TTTOOLINFOW) + TextRoom, MEM_COMMIT, PAGE_READWRITE));
    if (!remote)
        return tools;
    for (HWND tips : all) {
        DWORD owner = 0;
        GetWindowThreadProcessId(tips, &owner);
        // Keeps the tooltip windows of this process that the main window owns.
        if (owner != ProcessId() || ClassOf(tips) != TOOLTIPS_CLASSW || GetWindow(tips, GW_OWNER) != main_)
            continue;
        const LRESULT count = SendMessageW(tips, TTM_GETTOOLCOUNT, 0, 0);
        for (LRESULT i = 0; i < count; ++i) {
            TTTOOLINFOW tool{};
            tool.cbSize = sizeof tool;
            // Durvan's side writes through this pointer, so it has to be an address in Durvan's
            // memory, not one of this process.
            tool.lpszText = reinterpret_cast<wchar_t*>(remote + sizeof tool);
            WriteProcessMemory(started_.hProcess, remote, &tool, sizeof tool, nullptr);
            const wchar_t nothing = L'\0';
            // Clears the text left by the previous tool, so that a tool without one reads as
            // empty.
            WriteProcessMemory(started_.hProcess, remote + sizeof tool, &nothing, sizeof nothing, nullptr);
            if (!SendMessageW(tips, TTM_ENUMTOOLSW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(remote)))
                continue;
            std::wstring text(512, L'\0');
            ReadProcessMemory(started_.hProcess, remote, &tool, sizeof tool, nullptr);
            ReadProcessMemory(started_.hProcess, remote + sizeof tool, text.data(), TextRoom, nullptr);
            // The search for the terminator stops at 511 characters, so a text without one cannot
            // lead past the buffer.
            text.resize(wcsnlen(text.data(), 511));
            // The flag tells how to read uId: as a window handle when set, otherwise as a number
            // such as a panel's index.
            tools.push_back({tool.hwnd, tool.uId, (tool.uFlags & TTF_IDISHWND) != 0, Utf8(text)});
        }
    }
    VirtualFreeEx(started_.hProcess, remote, 0, MEM_RELEASE);
    return tools;
}

std::vector<std::pair<HWND, std::string>> DurvanSession::ToolTips() const
{
    std::vector<std::pair<HWND, std::string>> hints;
    for (const Tool& tool : AllTools())
        if (tool.isWindow)
            hints.emplace_back(reinterpret_cast<HWND>(tool.id), tool.text);
    return hints;
}

// Panels are not windows; their tools carry the status bar as window and the panel's index as id,
// and both have to match.
std::string DurvanSession::PanelTip(int panel) const
{
    for (const Tool& tool : AllTools())
        if (!tool.isWindow && tool.window == GetDlgItem(main_, command_id::StatusBar1) &&
            tool.id == static_cast<UINT_PTR>(panel))
            return tool.text;
    return {};
}

namespace {

// Works on a snapshot, so processes started afterwards are not seen. It lists direct children
// only: a process started by a child has that child as its parent.
std::vector<DWORD> ChildProcessesOf(DWORD parent, const std::function<bool(const wchar_t* program)>& chosen)
{
    std::vector<DWORD> children;
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return children;
    PROCESSENTRY32W entry{};
    // Process32FirstW fails unless the size is filled in beforehand.
    entry.dwSize = sizeof entry;
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry))
        if (entry.th32ParentProcessID == parent && chosen(entry.szExeFile))
            children.push_back(entry.th32ProcessID);
    CloseHandle(snapshot);
    return children;
}

} // namespace

std::vector<DWORD> DurvanSession::ChildProcesses() const
{
    // Matches "Durvan" anywhere in the program's file name, in this letter case.
    return ChildProcessesOf(ProcessId(), [](const wchar_t* program) { return std::wcsstr(program, L"Durvan") != nullptr; });
}

std::vector<DWORD> DurvanSession::ChildProcessesNamed(const std::wstring& name) const
{
    // Compares the whole file name, so the extension belongs in name: "fpc.exe", not "fpc".
    return ChildProcessesOf(ProcessId(), [&](const wchar_t* program) { return _wcsicmp(program, name.c_str()) == 0; });
}

// On a timeout the result is false and exitCode stays untouched, so a caller may read it only
// after true.
bool DurvanSession::WaitForExit(int timeoutMs, DWORD* exitCode) const
{
    if (WaitForSingleObject(started_.hProcess, static_cast<DWORD>(timeoutMs)) != WAIT_OBJECT_0)
        return false;
    if (exitCode)
        GetExitCodeProcess(started_.hProcess, exitCode);
    return true;
}
