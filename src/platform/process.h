#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace platform {

// A started program that the caller watches until it ends (the compiler).
class WatchedProcess {
public:
    struct State;
    explicit WatchedProcess(std::unique_ptr<State> state);
    ~WatchedProcess();
    WatchedProcess(WatchedProcess&&) noexcept;
    WatchedProcess& operator=(WatchedProcess&&) noexcept;

    // Waits up to timeoutMs (0: just look, negative: no limit) for the process
    // to end; true once it has.
    bool WaitForExit(int timeoutMs);
    // Stops the process and everything it started, then reaps it.
    void Stop();
    bool HasExited() const;
    // The exit status once ended: the exit code, or 128 + signal number; -1
    // while it runs or when the status could not be learnt.
    int ExitStatus() const;
    // True once it has ended in any way but success: an error code, a signal,
    // a crash. An unknown status does not count.
    bool EndedWithFailure() const;
    // What an event loop waits on to learn that the process ended: the
    // process handle on Windows, the pidfd on POSIX; -1 when there is none.
    std::intptr_t WaitHandle() const;

private:
    std::unique_ptr<State> state_;
};

// Starts program with exactly these arguments in workDir, in a session of its
// own, with no terminal input and no inherited output. The program outlives
// Durvan and is reaped when it ends. A refusal raises OsError. program is a
// path, never looked up on PATH; an empty workDir keeps the current folder.
void StartDetached(const std::string& program, const std::vector<std::string>& arguments,
                   const std::string& workDir);

// As StartDetached, but the caller keeps the process to wait for or stop.
WatchedProcess StartWatched(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& workDir);

// False when program cannot be given these arguments as they are: on Windows
// a batch file (.bat, .cmd), which cmd.exe reads by rules of its own, with an
// argument it cannot take safely (a line end, a quote). Always true on POSIX.
bool ArgumentsPassSafely(const std::string& program, const std::vector<std::string>& arguments);

// True when the file may be run by this user.
bool IsExecutable(const std::string& path);

} // namespace platform
