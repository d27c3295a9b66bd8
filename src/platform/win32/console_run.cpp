/*
 * Runs a program as a child in this process's console, tells there how it ended and holds the
 * window until Enter. RunConsoleProgram opens the console's input and output, lends both to the
 * child as its standard handles, and writes its own lines through the same output. The stored
 * executable path is a separate matter: StartInConsole reads it to decide whether to go through a
 * wrapper.
 */
#include "platform/win32/console_run.h"

#include <windows.h>

#include <string>

#include "platform/errors.h"
#include "platform/exit_codes.h"
#include "platform/win32/wide_text.h"

namespace platform {

namespace {

std::string wrapperExecutable;

void Write(HANDLE console, const std::wstring& text)
{
    DWORD written = 0;
    WriteConsoleW(console, text.c_str(), static_cast<DWORD>(text.size()), &written, nullptr);
}

void WaitForEnter(HANDLE input)
{
    // Keys left over from the program's run are dropped first; an Enter among them would close the
    // window before its last lines could be read.
    FlushConsoleInputBuffer(input);
    // A line longer than the buffer arrives in pieces, and the loop reads on until a piece holds
    // the line end.
    wchar_t typed[64];
    DWORD read = 0;
    // Line input: the read returns once Enter is pressed, or the console goes.
    while (ReadConsoleW(input, typed, 64, &read, nullptr) && read > 0)
        if (std::wstring_view(typed, read).find_first_of(L"\r\n") != std::wstring_view::npos)
            return;
}

} // namespace

void UseConsoleWrapper(const std::string& executable) { wrapperExecutable = executable; }

const std::string& ConsoleWrapper() { return wrapperExecutable; }

int RunConsoleProgram(const std::wstring& workDir, const std::wstring& program)
{
    // Started as a window program, the wrapper makes its console itself.
    AllocConsole();
    SetConsoleTitleW(program.c_str());
    // Pascal sources are UTF-8 text, and so are the strings they write.
    SetConsoleOutputCP(CP_UTF8);
    SetConsoleCP(CP_UTF8);
    // These names reach the console itself, whatever the standard handles are, so a console must
    // exist by now.
    HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, 0, nullptr);

    // The program's name alone on its command line, quoted: it takes no arguments.
    std::wstring commandLine = L"\"" + program + L"\"";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES;
    startup.hStdInput = input;
    startup.hStdOutput = output;
    startup.hStdError = output;
    // CreateFileW without security attributes gives handles a child does not inherit; the child
    // needs this flag as well as the TRUE passed to CreateProcessW.
    SetHandleInformation(input, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    SetHandleInformation(output, HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT);
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, TRUE, 0, nullptr,
                        workDir.empty() ? nullptr : workDir.c_str(), &startup, &started)) {
        // Read before any other call can replace it.
        const DWORD error = GetLastError();
        Write(output, L"Nie można uruchomić programu " + program + L": " +
                          WideFromUtf8(SystemErrorText(static_cast<int>(error), Utf8FromWide(program))) + L".\r\n");
        Write(output, L"Naciśnij Enter, aby zamknąć okno.\r\n");
        WaitForEnter(input);
        return 1;
    }
    CloseHandle(started.hThread);
    WaitForSingleObject(started.hProcess, INFINITE);
    DWORD code = 0;
    GetExitCodeProcess(started.hProcess, &code);
    CloseHandle(started.hProcess);
    Write(output, L"\r\n" + WideFromUtf8(ProgramEndedLine(ExitCodeText(code))) + L"\r\n");
    WaitForEnter(input);
    // The program's own exit code is only shown; 1 is kept for a program that could not be
    // started.
    return 0;
}

} // namespace platform
