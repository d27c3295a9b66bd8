/*
 * Starts a program with fork and execvp and follows it with waitpid. The constructor returns in
 * the parent once the child exists, so a failed start shows only later, as exit status 126
 * (folder) or 127. Running, WaitForExit and the destructor all go through Reaped, which collects
 * the child once and then forgets its pid.
 */
#include "support/x/started_program.h"

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <thread>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// The parent's own descriptors (its X connection, pipes) stay its own.
constexpr int MaxClosedFd = 1024;

} // namespace

StartedProgram::StartedProgram(const std::vector<std::string>& args, const StartOptions& options)
{
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ != 0)
        return;
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // A parent that ended before prctl took effect sends no signal, so a child that finds another
    // parent ends itself.
    if (getppid() != parent)
        _exit(127);
    for (const auto& [name, value] : options.environment)
        if (value)
            setenv(name.c_str(), value->c_str(), 1);
        else
            unsetenv(name.c_str());
    if (!options.folder.empty() && chdir(options.folder.c_str()) != 0)
        _exit(126);
    const int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, STDIN_FILENO);
    if (options.quiet) {
        dup2(quiet, STDOUT_FILENO);
        dup2(quiet, STDERR_FILENO);
    }
    // This closes the extra /dev/null descriptor too; a keepFd of -1 matches none.
    for (int fd = STDERR_FILENO + 1; fd < MaxClosedFd; ++fd)
        if (fd != options.keepFd)
            close(fd);
    execvp(argv[0], argv.data());
    _exit(127);
}

StartedProgram::~StartedProgram()
{
    if (pid_ <= 0 || !Running())
        return;
    kill(pid_, SIGTERM);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (Running() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    if (Running()) {
        kill(pid_, SIGKILL);
        // Without WNOHANG this waits until the killed child is collected, so no zombie stays.
        Reaped(0);
    }
}

bool StartedProgram::Reaped(int options)
{
    if (pid_ <= 0)
        return true;
    int status = 0;
    const pid_t result = waitpid(pid_, &status, options);
    if (result == 0)
        return false;
    if (result == pid_ && WIFEXITED(status))
        exitStatus_ = WEXITSTATUS(status);
    // A collected pid may be given to another process, so no later kill may use it.
    pid_ = -1;
    return true;
}

bool StartedProgram::Running()
{
    return !Reaped(WNOHANG);
}

std::optional<int> StartedProgram::WaitForExit(int timeoutMs)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (Running() && std::chrono::steady_clock::now() < limit)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return Running() ? std::nullopt : exitStatus_;
}
