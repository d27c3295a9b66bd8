#include "platform/process.h"

#include "platform/errors.h"
#include "platform/system.h"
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

} // namespace

PROCESS_INFORMATION CreateProcessWith(const std::string& program, const std::vector<std::string>& arguments,
                                      const std::string& workDir, DWORD flags)
{
    // The program's own name is read up to the next quote, without escapes.
    std::string commandLine = "\"" + program + "\"";
    for (const std::string& argument : arguments)
        commandLine += " " + QuoteArgument(argument);
    std::wstring wideCommandLine = WideFromUtf8(commandLine);
    const std::wstring wideWorkDir = WideFromUtf8(workDir);
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION started{};
    if (!CreateProcessW(WideFromUtf8(program).c_str(), wideCommandLine.data(), nullptr, nullptr, FALSE, flags, nullptr,
                        workDir.empty() ? nullptr : wideWorkDir.c_str(), &startup, &started))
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
    const PROCESS_INFORMATION started =
        CreateProcessWith(program, arguments, workDir, CREATE_NEW_PROCESS_GROUP | CREATE_DEFAULT_ERROR_MODE);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
}

WatchedProcess StartWatched(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& workDir)
{
    // Started suspended, so that it is in the job before it can start anything.
    const PROCESS_INFORMATION started =
        CreateProcessWith(program, arguments, workDir, CREATE_SUSPENDED | CREATE_NO_WINDOW);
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

} // namespace platform
