#include "platform/process.h"

#include <cerrno>
#include <climits>
#include <algorithm>
#include <chrono>
#include <csignal>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/posix/detached_start.h"

extern char** environ;

namespace platform {

namespace {

// Waits for this one child only: other parts of the program (and the
// toolkit) wait for their own children, so waitpid(-1) is never used.
void ReapWhenEnded(pid_t pid)
{
    try {
        std::thread([pid] {
            while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
            }
        }).detach();
    } catch (const std::system_error&) {
        // Without a thread the child can only be collected if it has ended.
        waitpid(pid, nullptr, WNOHANG);
    }
}

class SpawnSetup {
public:
    SpawnSetup()
    {
        posix_spawn_file_actions_init(&actions);
        posix_spawnattr_init(&attributes);
    }
    ~SpawnSetup()
    {
        posix_spawn_file_actions_destroy(&actions);
        posix_spawnattr_destroy(&attributes);
    }
    SpawnSetup(const SpawnSetup&) = delete;
    SpawnSetup& operator=(const SpawnSetup&) = delete;

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
};

void Check(int result)
{
    if (result != 0)
        throw OsError(result);
}

// The child gets a session of its own (so it outlives Durvan and can be
// stopped as a group), the working folder, no terminal input, no output and
// no descriptor of ours. glibc reports a failing chdir or exec as the result
// of posix_spawn, and reaps such a child itself.
pid_t Spawn(const std::string& program, const std::vector<std::string>& arguments, const std::string& workDir,
            char* const* environment = environ)
{
    SpawnSetup setup;
    if (!workDir.empty())
        Check(posix_spawn_file_actions_addchdir_np(&setup.actions, workDir.c_str()));
    Check(posix_spawn_file_actions_addopen(&setup.actions, 0, "/dev/null", O_RDONLY, 0));
    Check(posix_spawn_file_actions_addopen(&setup.actions, 1, "/dev/null", O_WRONLY, 0));
    Check(posix_spawn_file_actions_adddup2(&setup.actions, 1, 2));
    Check(posix_spawn_file_actions_addclosefrom_np(&setup.actions, 3));

    sigset_t signals;
    sigemptyset(&signals);
    Check(posix_spawnattr_setsigmask(&setup.attributes, &signals));
    // Signals ignored here (SIGPIPE, say) would stay ignored in the child.
    sigfillset(&signals);
    Check(posix_spawnattr_setsigdefault(&setup.attributes, &signals));
    Check(posix_spawnattr_setflags(&setup.attributes,
                                   POSIX_SPAWN_SETSID | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF));

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    // posix_spawn, not posix_spawnp: the program is the path given, never a
    // name looked up on PATH. A relative path is taken from here, where the
    // caller found the file, not from the child's working folder.
    std::string path = program;
    if (!path.empty() && path.front() != '/') {
        char here[PATH_MAX];
        if (getcwd(here, sizeof here))
            path = std::string(here) + "/" + path;
    }
    pid_t pid = -1;
    Check(posix_spawn(&pid, path.c_str(), &setup.actions, &setup.attributes, argv.data(), environment));
    return pid;
}

int DecodeStatus(int status)
{
    if (WIFEXITED(status))
        return WEXITSTATUS(status);
    if (WIFSIGNALED(status))
        return 128 + WTERMSIG(status);
    return -1;
}

} // namespace

struct WatchedProcess::State {
    State(pid_t pid) : pid(pid), pidfd(static_cast<int>(syscall(SYS_pidfd_open, pid, 0))) {}
    ~State()
    {
        if (!exited)
            ReapWhenEnded(pid);
        if (pidfd >= 0)
            close(pidfd);
    }
    State(const State&) = delete;
    State& operator=(const State&) = delete;

    // True once the child has been collected.
    bool Reap(bool block)
    {
        if (exited)
            return true;
        siginfo_t ended{};
        int result;
        do {
            result = waitid(P_PID, static_cast<id_t>(pid), &ended, WEXITED | WNOWAIT | (block ? 0 : WNOHANG));
        } while (result < 0 && errno == EINTR);
        if (result < 0) {
            // Collected elsewhere (SIGCHLD ignored): ended, status unknown.
            exited = true;
            return true;
        }
        if (ended.si_pid != pid)
            return false;
        // Until it is collected its pid still names the group: what it left
        // running (a linker of a killed compiler, say) ends with it and cannot
        // go on writing into the log.
        kill(-pid, SIGKILL);
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
        exited = true;
        exitStatus = DecodeStatus(status);
        return true;
    }

    pid_t pid;
    int pidfd;
    bool exited = false;
    int exitStatus = -1;
};

WatchedProcess::WatchedProcess(std::unique_ptr<State> state) : state_(std::move(state)) {}
WatchedProcess::~WatchedProcess() = default;
WatchedProcess::WatchedProcess(WatchedProcess&&) noexcept = default;
WatchedProcess& WatchedProcess::operator=(WatchedProcess&&) noexcept = default;

bool WatchedProcess::WaitForExit(int timeoutMs)
{
    if (!state_ || state_->Reap(false))
        return true;
    using namespace std::chrono;
    const bool forever = timeoutMs < 0;
    const auto deadline = steady_clock::now() + milliseconds(forever ? 0 : timeoutMs);
    for (;;) {
        const auto left = duration_cast<milliseconds>(deadline - steady_clock::now()).count();
        const int wait = forever ? -1 : static_cast<int>(left > 0 ? left : 0);
        if (state_->pidfd >= 0) {
            pollfd ended{state_->pidfd, POLLIN, 0};
            const int result = poll(&ended, 1, wait);
            if (result > 0)
                return state_->Reap(true);
            if (result < 0 && errno == EINTR)
                continue;
            return state_->Reap(false);
        }
        // A kernel without pidfds: look every few milliseconds.
        if (state_->Reap(false))
            return true;
        if (!forever && wait == 0)
            return false;
        std::this_thread::sleep_for(milliseconds(forever ? 5 : std::min<long long>(5, wait)));
    }
}

void WatchedProcess::Stop()
{
    if (!state_ || state_->exited)
        return;
    // Until the leader is reaped its pid cannot be reused, so the group is
    // still ours, even when the leader itself has just ended.
    kill(-state_->pid, SIGKILL);
    kill(state_->pid, SIGKILL);
    state_->Reap(true);
}

bool WatchedProcess::HasExited() const { return !state_ || state_->Reap(false); }

int WatchedProcess::ExitStatus() const { return state_ ? state_->exitStatus : -1; }

bool WatchedProcess::EndedWithFailure() const { return state_ && state_->exited && state_->exitStatus > 0; }

void StartDetached(const std::string& program, const std::vector<std::string>& arguments, const std::string& workDir)
{
    ReapWhenEnded(Spawn(program, arguments, workDir));
}

void StartDetachedWithEnvironment(const std::string& program, const std::vector<std::string>& arguments,
                                  const std::string& workDir, const std::vector<std::string>& environment)
{
    std::vector<char*> variables;
    for (const std::string& variable : environment)
        variables.push_back(const_cast<char*>(variable.c_str()));
    variables.push_back(nullptr);
    ReapWhenEnded(Spawn(program, arguments, workDir, variables.data()));
}

WatchedProcess StartWatched(const std::string& program, const std::vector<std::string>& arguments,
                            const std::string& workDir)
{
    return WatchedProcess(std::make_unique<WatchedProcess::State>(Spawn(program, arguments, workDir)));
}

bool IsExecutable(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

} // namespace platform
