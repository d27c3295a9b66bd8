#include "platform/win32/compiler_console.h"

#include <string>
#include <vector>

#include <windows.h>

namespace platform {

namespace {

// The console has no window to close and no keyboard; whatever it is told,
// Durvan does not end by it.
BOOL WINAPI KeepRunning(DWORD) { return TRUE; }

enum class ConsoleState { NotTried, Attached, Failed };
ConsoleState state = ConsoleState::NotTried;

bool HasConsole()
{
    HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (output == INVALID_HANDLE_VALUE)
        return false;
    CloseHandle(output);
    return true;
}

std::wstring SystemFolder()
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? std::wstring(folder, length) : std::wstring(L"C:\\Windows\\System32");
}

// cmd.exe reading commands from a pipe that nobody writes to: it waits until
// the write end closes, which Durvan's end does.
bool StartHolder(HANDLE job, HANDLE input)
{
    const std::wstring folder = SystemFolder();
    const std::wstring cmd = folder + L"\\cmd.exe";
    std::wstring commandLine = L"\"" + cmd + L"\" /d /q /k";
    // Only the pipe's read end is handed down.
    SIZE_T size = 0;
    InitializeProcThreadAttributeList(nullptr, 1, 0, &size);
    std::vector<unsigned char> attributes(size);
    auto* list = reinterpret_cast<LPPROC_THREAD_ATTRIBUTE_LIST>(attributes.data());
    if (!InitializeProcThreadAttributeList(list, 1, 0, &size))
        return false;
    bool started = false;
    if (UpdateProcThreadAttribute(list, 0, PROC_THREAD_ATTRIBUTE_HANDLE_LIST, &input, sizeof input, nullptr, nullptr)) {
        STARTUPINFOEXW startup{};
        startup.StartupInfo.cb = sizeof startup;
        startup.StartupInfo.dwFlags = STARTF_USESTDHANDLES;
        startup.StartupInfo.hStdInput = input;
        startup.lpAttributeList = list;
        PROCESS_INFORMATION holder{};
        // In the holder's folder it keeps no folder of the user's from being renamed.
        if (CreateProcessW(cmd.c_str(), commandLine.data(), nullptr, nullptr, TRUE,
                           CREATE_NO_WINDOW | CREATE_SUSPENDED | CREATE_NEW_PROCESS_GROUP | EXTENDED_STARTUPINFO_PRESENT,
                           nullptr, folder.c_str(), &startup.StartupInfo, &holder)) {
            started = AssignProcessToJobObject(job, holder.hProcess) && ResumeThread(holder.hThread) != DWORD(-1);
            if (started) {
                // The console is made as the holder starts: attached once it is there.
                for (int tries = 0; tries < 1000 && !(started = AttachConsole(holder.dwProcessId)); ++tries)
                    if (WaitForSingleObject(holder.hProcess, 2) != WAIT_TIMEOUT)
                        break;
            }
            if (!started)
                TerminateProcess(holder.hProcess, 1);
            CloseHandle(holder.hThread);
            CloseHandle(holder.hProcess);
        }
    }
    DeleteProcThreadAttributeList(list);
    return started;
}

bool MakeCompilerConsole()
{
    if (HasConsole() || !SetConsoleCtrlHandler(KeepRunning, TRUE))
        return false;
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    if (!job)
        return false;
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    SECURITY_ATTRIBUTES inherited{sizeof inherited, nullptr, TRUE};
    HANDLE read = nullptr, write = nullptr;
    bool attached = false;
    if (SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits) &&
        CreatePipe(&read, &write, &inherited, 0)) {
        SetHandleInformation(write, HANDLE_FLAG_INHERIT, 0);
        attached = StartHolder(job, read);
        CloseHandle(read);
    }
    if (!attached) {
        if (write)
            CloseHandle(write);
        CloseHandle(job);
        SetConsoleCtrlHandler(KeepRunning, FALSE);
        return false;
    }
    // The job and the pipe's write end stay open for Durvan's lifetime: at its
    // end the system closes them, and the holder ends.
    return true;
}

} // namespace

bool UseCompilerConsole()
{
    if (state == ConsoleState::NotTried)
        state = MakeCompilerConsole() ? ConsoleState::Attached : ConsoleState::Failed;
    return state == ConsoleState::Attached;
}

bool AttachedToCompilerConsole() { return state == ConsoleState::Attached; }

} // namespace platform
