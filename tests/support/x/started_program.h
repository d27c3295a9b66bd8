#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include <sys/types.h>

// How a program is started: changed environment variables (nullopt unsets
// one), its working folder, its output, and one descriptor it keeps (every
// other one above standard error is closed).
struct StartOptions {
    std::map<std::string, std::optional<std::string>> environment;
    std::string folder;
    bool quiet = false;
    int keepFd = -1;
};

// A program started beside this process (the X server, its window manager,
// the built Durvan, an installed one, a terminal); ended by its pid (SIGTERM,
// SIGKILL after 3 s) when the object goes, and with this process if that is
// killed first.
class StartedProgram {
public:
    explicit StartedProgram(const std::vector<std::string>& args, const StartOptions& options = {});
    ~StartedProgram();
    StartedProgram(const StartedProgram&) = delete;
    StartedProgram& operator=(const StartedProgram&) = delete;

    pid_t Pid() const { return pid_; }
    // True while it has not ended.
    bool Running();
    // Its exit status once it has ended, waiting up to timeoutMs; nullopt
    // while it runs or when it was killed by a signal.
    std::optional<int> WaitForExit(int timeoutMs);

private:
    bool Reaped(int options);

    pid_t pid_ = -1;
    std::optional<int> exitStatus_;
};
