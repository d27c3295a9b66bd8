#include "own_process.h"

#include <cstdlib>

// windows.h first: shellapi.h needs its types.
#include <windows.h>
#include <shellapi.h>

#include "platform/win32/wide_text.h"

std::string OwnPath(char**)
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length < path.size()) {
            path.resize(length);
            return platform::Utf8FromWide(path);
        }
        path.resize(path.size() * 2);
    }
}

// The arguments as CommandLineToArgvW splits the command line, the rule the
// launcher quotes for; the runtime's own split differs in corner cases.
std::vector<std::string> OwnArguments(int, char**)
{
    int count = 0;
    LPWSTR* words = CommandLineToArgvW(GetCommandLineW(), &count);
    std::vector<std::string> arguments;
    for (int i = 1; i < count; ++i)
        arguments.push_back(platform::Utf8FromWide(words[i]));
    LocalFree(words);
    return arguments;
}

std::string OwnFolder()
{
    std::wstring folder(GetCurrentDirectoryW(0, nullptr), L'\0');
    folder.resize(GetCurrentDirectoryW(static_cast<DWORD>(folder.size()), folder.data()));
    return platform::Utf8FromWide(folder);
}

int OwnProcessId() { return static_cast<int>(GetCurrentProcessId()); }

void WriteToConsole(const std::string& text)
{
    HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    if (output == INVALID_HANDLE_VALUE)
        return;
    const std::wstring wide = platform::WideFromUtf8(text + "\r\n");
    DWORD written = 0;
    WriteConsoleW(output, wide.c_str(), static_cast<DWORD>(wide.size()), &written, nullptr);
    CloseHandle(output);
}

void StartHelper(const std::string& program)
{
    std::wstring commandLine = L"\"" + platform::WideFromUtf8(program) + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (CreateProcessW(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &started)) {
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
    }
}

namespace {

// Ends the process with the exception's code, as Windows does, without a
// debugger or a box in between.
LONG WINAPI EndWithTheCode(EXCEPTION_POINTERS*) { return EXCEPTION_EXECUTE_HANDLER; }

} // namespace

void Crash()
{
    SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
    SetUnhandledExceptionFilter(EndWithTheCode);
    volatile int* nowhere = nullptr;
    *nowhere = 1;
    std::abort();
}

// The handle stays open until the process ends.
void HoldOpen(const std::string& path)
{
    CreateFileW(platform::WideFromUtf8(path).c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
}
