#include "platform/process.h"

#include <cerrno>
#include <climits>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <csignal>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/posix/detached_start.h"

extern char** environ;

namespace platform {

namespace {

// One thread collects every child that nobody waits for: it sleeps in poll()
// on their pidfds and on a pipe that brings it new ones, so forty running
// editors cost one thread, not forty. Each child is waited for by its own
// pid, never by waitpid(-1): the toolkit may wait for children of its own.
class Reaper {
public:
    static Reaper& Instance()
    {
        static Reaper* reaper = new Reaper; // never destroyed: its thread outlives main
        return *reaper;
    }

    void Add(pid_t pid)
    {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            if (!started_ && !Start()) {
                // Without the thread a child can only be collected if it has ended.
                waitpid(pid, nullptr, WNOHANG);
                return;
            }
            arriving_.push_back(pid);
        }
        const char wake = 1;
        while (write(wake_[1], &wake, 1) < 0 && errno == EINTR) {
        }
    }

private:
    struct Child {
        pid_t pid;
        int pidfd; // -1 where the kernel has none: looked at once a second
    };
    static constexpr int SlowLookMs = 1000;

    bool Start()
    {
        if (pipe2(wake_, O_CLOEXEC | O_NONBLOCK) != 0)
            return false;
        try {
            std::thread([this] { Run(); }).detach();
        } catch (const std::system_error&) {
            close(wake_[0]);
            close(wake_[1]);
            return false;
        }
        started_ = true;
        return true;
    }

    void TakeArrivals(std::vector<Child>& children)
    {
        char drained[64];
        while (read(wake_[0], drained, sizeof drained) > 0) {
        }
        const std::lock_guard<std::mutex> lock(mutex_);
        for (const pid_t pid : arriving_)
            children.push_back({pid, static_cast<int>(syscall(SYS_pidfd_open, pid, 0))});
        arriving_.clear();
    }

    // True once the child is collected, or was by someone else.
    static bool Collected(const Child& child)
    {
        pid_t result;
        do {
            result = waitpid(child.pid, nullptr, WNOHANG);
        } while (result < 0 && errno == EINTR);
        return result != 0;
    }

    [[noreturn]] void Run()
    {
        std::vector<Child> children;
        std::vector<pollfd> watched;
        for (;;) {
            watched.assign(1, pollfd{wake_[0], POLLIN, 0});
            bool anyWithoutPidfd = false;
            for (const Child& child : children) {
                watched.push_back({child.pidfd, POLLIN, 0}); // a negative fd is skipped by poll
                anyWithoutPidfd = anyWithoutPidfd || child.pidfd < 0;
            }
            if (poll(watched.data(), watched.size(), anyWithoutPidfd ? SlowLookMs : -1) < 0 && errno != EINTR)
                std::this_thread::sleep_for(std::chrono::milliseconds(SlowLookMs));
            std::size_t kept = 0;
            for (std::size_t i = 0; i < children.size(); ++i) {
                const bool ended = children[i].pidfd < 0 || (watched[i + 1].revents & (POLLIN | POLLHUP | POLLERR));
                if (ended && Collected(children[i])) {
                    if (children[i].pidfd >= 0)
                        close(children[i].pidfd);
                    continue;
                }
                children[kept++] = children[i];
            }
            children.resize(kept);
            if (watched[0].revents & POLLIN)
                TakeArrivals(children);
        }
    }

    std::mutex mutex_;
    std::vector<pid_t> arriving_;
    bool started_ = false;
    int wake_[2] = {-1, -1};
};

void ReapWhenEnded(pid_t pid) { Reaper::Instance().Add(pid); }

// The compilers that run now, as process groups to stop when Durvan is ended
// by a signal. Lock-free, so that the signal handler may read them.
class RunningCompilers {
public:
    static void Add(pid_t group)
    {
        InstallHandlers();
        for (std::atomic<pid_t>& slot : groups_) {
            pid_t empty = 0;
            if (slot.compare_exchange_strong(empty, group))
                return;
        }
        // All taken: the parent-death signal still ends the compiler itself.
    }

    // Called before the leader is collected, while its pid still names the group.
    static void Remove(pid_t group)
    {
        for (std::atomic<pid_t>& slot : groups_) {
            pid_t running = group;
            if (slot.compare_exchange_strong(running, 0))
                return;
        }
    }

private:
    static constexpr std::size_t Slots = 16;
    // Every signal whose default ends the process: those sent to end it
    // (the session's end, a shutdown, a terminal's Ctrl+C) and a crash alike.
    static constexpr int EndingSignals[] = {SIGTERM, SIGHUP,  SIGINT,  SIGQUIT, SIGPIPE,   SIGALRM, SIGUSR1,
                                            SIGUSR2, SIGXCPU, SIGXFSZ, SIGPROF, SIGVTALRM, SIGABRT, SIGSEGV,
                                            SIGBUS,  SIGFPE,  SIGILL,  SIGTRAP, SIGSYS};

    static void InstallHandlers()
    {
        static std::once_flag installed;
        std::call_once(installed, [] {
            for (const int signal : EndingSignals) {
                struct sigaction previous {};
                // A signal ignored by whoever started Durvan (nohup) stays ignored.
                if (sigaction(signal, nullptr, &previous) != 0 || previous.sa_handler != SIG_DFL)
                    continue;
                struct sigaction action {};
                action.sa_handler = StopAllAndEnd;
                sigemptyset(&action.sa_mask);
                action.sa_flags = SA_RESETHAND;
                sigaction(signal, &action, nullptr);
            }
        });
    }

    // Durvan then ends by the same signal, as it would have without this.
    static void StopAllAndEnd(int signal)
    {
        const int savedErrno = errno;
        for (std::atomic<pid_t>& slot : groups_) {
            const pid_t group = slot.load();
            if (group > 0)
                kill(-group, SIGKILL);
        }
        errno = savedErrno;
        raise(signal);
    }

    static inline std::atomic<pid_t> groups_[Slots] = {};
};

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

std::vector<char*> ArgumentVector(const std::string& program, const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    return argv;
}

// posix_spawn, not posix_spawnp: the program is the path given, never a name
// looked up on PATH. A relative path is taken from here, where the caller
// found the file, not from the child's working folder.
std::string ProgramPath(const std::string& program)
{
    std::string path = program;
    if (!path.empty() && path.front() != '/') {
        char here[PATH_MAX];
        if (getcwd(here, sizeof here))
            path = std::string(here) + "/" + path;
    }
    return path;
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

    std::vector<char*> argv = ArgumentVector(program, arguments);
    pid_t pid = -1;
    Check(posix_spawn(&pid, ProgramPath(program).c_str(), &setup.actions, &setup.attributes, argv.data(), environment));
    return pid;
}

// As Spawn, and the child dies with Durvan: posix_spawn cannot ask for the
// parent-death signal, so the child asks for it itself. vfork, as posix_spawn
// does, since fork copies Durvan's page tables (6 ms where this takes 0.6).
// The child shares our memory until its exec, so it makes system calls only,
// with every signal blocked until its handlers are back to the defaults; a
// failure before the exec comes back through a pipe that the exec closes.
// The signal follows the thread that starts the child, so this runs on the
// user-interface thread, which lives as long as Durvan.
pid_t SpawnDyingWithUs(const std::string& program, const std::vector<std::string>& arguments,
                       const std::string& workDir)
{
    std::vector<char*> argv = ArgumentVector(program, arguments);
    const std::string path = ProgramPath(program);
    int report[2];
    if (pipe2(report, O_CLOEXEC) != 0)
        throw OsError(errno);
    const pid_t parent = getpid();
    sigset_t all, previous;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &previous);
    const pid_t pid = vfork();
    const int forkError = errno;
    if (pid != 0)
        pthread_sigmask(SIG_SETMASK, &previous, nullptr);
    if (pid < 0) {
        close(report[0]);
        close(report[1]);
        throw OsError(forkError);
    }
    if (pid == 0) {
        const auto fail = [&](int code) {
            while (write(report[1], &code, sizeof code) < 0 && errno == EINTR) {
            }
            _exit(127);
        };
        if (prctl(PR_SET_PDEATHSIG, SIGKILL) != 0)
            fail(errno);
        // Durvan may have ended before the request took hold.
        if (getppid() != parent)
            _exit(127);
        setsid();
        if (!workDir.empty() && chdir(workDir.c_str()) != 0)
            fail(errno);
        const int input = open("/dev/null", O_RDONLY);
        const int output = open("/dev/null", O_WRONLY);
        if (input < 0 || output < 0)
            fail(errno);
        if (dup2(input, 0) < 0 || dup2(output, 1) < 0 || dup2(output, 2) < 0)
            fail(errno);
        // Everything above 2 goes, but the report pipe, closed by the exec.
        for (int fd = 3; fd < report[1]; ++fd)
            close(fd);
        if (syscall(SYS_close_range, report[1] + 1, ~0U, 0) != 0)
            for (int fd = report[1] + 1; fd < 1024; ++fd)
                close(fd);
        struct sigaction standard {};
        standard.sa_handler = SIG_DFL;
        for (int signal = 1; signal < NSIG; ++signal)
            sigaction(signal, &standard, nullptr);
        sigset_t none;
        sigemptyset(&none);
        sigprocmask(SIG_SETMASK, &none, nullptr);
        execve(path.c_str(), argv.data(), environ);
        fail(errno);
    }
    close(report[1]);
    int code = 0;
    ssize_t got;
    do {
        got = read(report[0], &code, sizeof code);
    } while (got < 0 && errno == EINTR);
    close(report[0]);
    if (got == static_cast<ssize_t>(sizeof code)) {
        while (waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        throw OsError(code);
    }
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
    State(pid_t pid) : pid(pid), pidfd(static_cast<int>(syscall(SYS_pidfd_open, pid, 0)))
    {
        RunningCompilers::Add(pid);
    }
    ~State()
    {
        if (!exited) {
            RunningCompilers::Remove(pid);
            ReapWhenEnded(pid);
        }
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
            RunningCompilers::Remove(pid);
            exited = true;
            return true;
        }
        if (ended.si_pid != pid)
            return false;
        // Until it is collected its pid still names the group: what it left
        // running (a linker of a killed compiler, say) ends with it and cannot
        // go on writing into the log.
        kill(-pid, SIGKILL);
        RunningCompilers::Remove(pid);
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

std::intptr_t WatchedProcess::WaitHandle() const { return state_ ? state_->pidfd : -1; }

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
    return WatchedProcess(std::make_unique<WatchedProcess::State>(SpawnDyingWithUs(program, arguments, workDir)));
}

bool IsExecutable(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(path.c_str(), X_OK) == 0;
}

// Every argument reaches the program as it is: no shell reads it.
bool ArgumentsPassSafely(const std::string&, const std::vector<std::string>&) { return true; }

} // namespace platform
