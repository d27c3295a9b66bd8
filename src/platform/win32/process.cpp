#include "platform/process.h"

#include <string_view>

#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "platform/win32/compiler_console.h"
#include "platform/win32/create_process.h"
#include "platform/win32/wide_text.h"

namespace platform {

namespace {

// The quoting rules of CommandLineToArgvW: backslashes are literal except
// before a quote, where they are doubled, and the quote is escaped.
std::string QuoteArgument(const std::string& argument)
{
    if (!argument.empty() && argument.find_first_of(" \t\n\v\"") == std::string::npos)
        return argument;
    std::string quoted = "\"";
    std::size_t backslashes = 0;
    for (const char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        quoted.append(c == '"' ? backslashes * 2 + 1 : backslashes, '\\');
        backslashes = 0;
        quoted += c;
    }
    quoted.append(backslashes * 2, '\\');
    return quoted + "\"";
}

// cmd.exe expands %NAME% everywhere, quotes or not. Each % is led by
// %%cd:~,% instead: a cut of no characters from a variable that always
// exists, which leaves the % itself and breaks any name it would start.
void AppendForCmd(std::string& line, char c)
{
    if (c == '%')
        line += "%%cd:~,";
    line += c;
}

// An argument as the batch file's %1 gets it and CommandLineToArgvW reads it
// from %*: quoted unless it is only letters, digits and characters cmd.exe
// leaves alone, backslashes doubled only before the closing quote. It holds
// no quote (BatchCommandLine refuses one).
void AppendBatchArgument(std::string& line, const std::string& argument)
{
    bool quote = argument.empty() || argument.back() == '\\';
    for (const char c : argument) {
        const unsigned char u = static_cast<unsigned char>(c);
        const bool plain = u >= 0x80 || (u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') ||
                           std::string_view("#$*+-./:?@\\_").find(c) != std::string_view::npos;
        quote = quote || !plain;
    }
    if (quote)
        line += '"';
    std::size_t backslashes = 0;
    for (const char c : argument) {
        backslashes = c == '\\' ? backslashes + 1 : 0;
        AppendForCmd(line, c);
    }
    if (quote) {
        line.append(backslashes, '\\');
        line += '"';
    }
}

std::string CmdPath()
{
    wchar_t folder[MAX_PATH];
    const UINT length = GetSystemDirectoryW(folder, MAX_PATH);
    return (length > 0 && length < MAX_PATH ? Utf8FromWide(std::wstring(folder, length)) : std::string("C:\\Windows\\System32")) +
           "\\cmd.exe";
}

} // namespace

bool IsBatchFile(const std::string& program)
{
    std::string name = program;
    while (!name.empty() && (name.back() == '.' || name.back() == ' '))
        name.pop_back();
    const std::string extension = ExtensionPart(name, PathStyle::Windows);
    return SameFileName(extension, ".bat", PathStyle::Windows) || SameFileName(extension, ".cmd", PathStyle::Windows);
}

std::optional<std::string> BatchCommandLine(const std::string& batchFile, const std::vector<std::string>& arguments)
{
    // A name with a quote, or one ending in a backslash, cannot be quoted for cmd.exe.
    if (batchFile.find('"') != std::string::npos || batchFile.empty() || batchFile.back() == '\\')
        return std::nullopt;
    // A line end ends cmd.exe's command; a quote inside an argument is read
    // one way by cmd.exe and another by the batch file's program (no Windows
    // file name holds one).
    for (const std::string& argument : arguments)
        if (argument.find_first_of(std::string("\r\n\0\"", 4)) != std::string::npos)
            return std::nullopt;
    // Extensions on (the % cut needs them), delayed expansion off (so a ! is
    // a !), no AutoRun commands; the outer quotes keep the line whole for /c.
    std::string line = "cmd.exe /e:ON /v:OFF /d /c \"\"";
    for (const char c : batchFile)
        AppendForCmd(line, c);
    line += '"';
    for (const std::string& argument : arguments) {
        line += ' ';
        AppendBatchArgument(line, argument);
    }
    return line + '"';
}

PROCESS_INFORMATION CreateProcessWith(const std::string& program, const std::vector<std::string>& arguments,
                                      const std::string& workDir, DWORD flags)
{
    std::string application = program;
    std::string commandLine;
    if (IsBatchFile(program)) {
        const std::optional<std::string> batchLine = BatchCommandLine(program, arguments);
        if (!batchLine)
            throw OsError(ERROR_BAD_ARGUMENTS, program);
        application = CmdPath();
        commandLine = *batchLine;
    } else {
        // The program's own name is read up to the next quote, without escapes.
        commandLine = "\"" + program + "\"";
        for (const std::string& argument : arguments)
            commandLine += " " + QuoteArgument(argument);
    }
    std::wstring wideCommandLine = WideFromUtf8(commandLine);
    const std::wstring wideWorkDir = WideFromUtf8(workDir);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(WideFromUtf8(application).c_str(), wideCommandLine.data(), nullptr, nullptr, FALSE, flags,
                        nullptr, workDir.empty() ? nullptr : wideWorkDir.c_str(), &startup, &started))
        throw OsError(LastOsErrorCode(), program);
    return started;
}

struct WatchedProcess::State {
    State(HANDLE process, HANDLE job) : process(process), job(job) {}
    ~State()
    {
        CloseHandle(process);
        if (job)
            CloseHandle(job);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    bool Wait(DWORD milliseconds)
    {
        if (!exited && WaitForSingleObject(process, milliseconds) == WAIT_OBJECT_0) {
            DWORD code = 0;
            GetExitCodeProcess(process, &code);
            exitStatus = static_cast<int>(code);
            exited = true;
        }
        return exited;
    }

    HANDLE process;
    HANDLE job; // holds the program and everything it starts
    bool exited = false;
    int exitStatus = -1;
};

WatchedProcess::WatchedProcess(std::unique_ptr<State> state) : state_(std::move(state)) {}
WatchedProcess::~WatchedProcess() = default;
WatchedProcess::WatchedProcess(WatchedProcess&&) noexcept = default;
WatchedProcess& WatchedProcess::operator=(WatchedProcess&&) noexcept = default;

bool WatchedProcess::WaitForExit(int timeoutMs)
{
    return !state_ || state_->Wait(timeoutMs < 0 ? INFINITE : static_cast<DWORD>(timeoutMs));
}

void WatchedProcess::Stop()
{
    if (!state_ || state_->Wait(0))
        return;
    if (!state_->job || !TerminateJobObject(state_->job, 1))
        TerminateProcess(state_->process, 1);
    state_->Wait(INFINITE);
}

bool WatchedProcess::HasExited() const { return !state_ || state_->Wait(0); }

int WatchedProcess::ExitStatus() const { return state_ ? state_->exitStatus : -1; }

// A crash ends with an NTSTATUS such as 0xC0000005, negative as an int.
bool WatchedProcess::EndedWithFailure() const { return state_ && state_->exited && state_->exitStatus != 0; }

std::intptr_t WatchedProcess::WaitHandle() const
{
    return state_ ? reinterpret_cast<std::intptr_t>(state_->process) : -1;
}

void StartDetached(const std::string& program, const std::vector<std::string>& arguments, const std::string& workDir)
{
    // A console program gets a console of its own, as from a window program
    // with none, not the compiler's hidden one.
    const DWORD console = AttachedToCompilerConsole() ? CREATE_NEW_CONSOLE : 0;
    const PROCESS_INFORMATION started =
        CreateProcessWith(program, arguments, workDir, CREATE_NEW_PROCESS_GROUP | CREATE_DEFAULT_ERROR_MODE | console);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
}

WatchedProcess StartWatched(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& workDir)
{
    // Started suspended, so that it is in the job before it can start anything.
    // In the shared hidden console where there is one (no console made for
    // this run, nor for the programs it starts), else in a windowless one of its own.
    const DWORD console = UseCompilerConsole() ? 0 : CREATE_NO_WINDOW;
    const PROCESS_INFORMATION started = CreateProcessWith(program, arguments, workDir, CREATE_SUSPENDED | console);
    HANDLE job = CreateJobObjectW(nullptr, nullptr);
    // The job ends with its last handle, Durvan's, and takes the compiler
    // and all it started with it, however Durvan ends.
    JOBOBJECT_EXTENDED_LIMIT_INFORMATION limits{};
    limits.BasicLimitInformation.LimitFlags = JOB_OBJECT_LIMIT_KILL_ON_JOB_CLOSE;
    if (job)
        SetInformationJobObject(job, JobObjectExtendedLimitInformation, &limits, sizeof limits);
    if (job && !AssignProcessToJobObject(job, started.hProcess)) {
        CloseHandle(job);
        job = nullptr;
    }
    ResumeThread(started.hThread);
    CloseHandle(started.hThread);
    return WatchedProcess(std::make_unique<WatchedProcess::State>(started.hProcess, job));
}

bool IsExecutable(const std::string& path) { return FileExists(path); }

bool ArgumentsPassSafely(const std::string& program, const std::vector<std::string>& arguments)
{
    return !IsBatchFile(program) || BatchCommandLine(program, arguments).has_value();
}

} // namespace platform
