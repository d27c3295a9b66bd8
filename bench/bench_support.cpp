/*
 * Gives the benchmarks a clock, a median, child processes, a scratch folder and small file and
 * text readers. Both ways of starting a program pass through one spawn step, which prepares the
 * environment, descriptors and signal state first and reads the clock last. A run that is waited
 * for then watches the child and its pipe together until exit or timeout. A program left running
 * has its pid noted in a table shared with a signal handler, and the pid must go to EndProcess,
 * which reaps the child and frees its slot.
 */
#include "bench_support.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>

#include <csignal>

#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace bench {

std::int64_t NowNs()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    // The seconds are widened before the multiplication, so the product is formed in 64 bits
    // whatever the width of time_t.
    return std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
}

double Ms(std::int64_t ns) { return double(ns) / 1e6; }

// Takes its argument by value because it sorts it; the caller's order stays as it was. {3, 1, 2}
// gives 2, {4, 1, 3, 2} gives (2 + 3) / 2 = 2.5, and an empty list gives 0 rather than an error.
double Median(std::vector<double> values)
{
    if (values.empty())
        return 0;
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

int RunsFromEnvironment(const char* name, int fallback)
{
    const char* value = std::getenv((std::string("DURVAN_BENCH_") + name).c_str());
    // atoi yields 0 for text without a leading number, so an unset, zero, negative or non-numeric
    // value falls back, while "12x" counts as 12.
    const int runs = value ? std::atoi(value) : 0;
    return runs > 0 ? runs : fallback;
}

namespace {

// Copies this process's environment without the names that extra sets, then appends those. Leaving
// the old entry in would give the child the same name twice, and getenv commonly returns the
// first. With A=1 here and A=2 in extra, the child sees just A=2.
std::vector<std::string> EnvironmentWith(const std::map<std::string, std::string>& extra)
{
    std::vector<std::string> entries;
    for (char** entry = environ; *entry; ++entry) {
        const std::string text = *entry;
        // An entry without '=' makes find return npos, so the whole text is taken as its name.
        if (!extra.contains(text.substr(0, text.find('='))))
            entries.push_back(text);
    }
    for (const auto& [name, value] : extra)
        entries.push_back(name + "=" + value);
    return entries;
}

// Builds the null-terminated array that exec-style calls expect. The pointers lead into texts, so
// that vector must outlive the result and stay unchanged while it is used.
std::vector<char*> Pointers(std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    for (std::string& text : texts)
        pointers.push_back(text.data());
    pointers.push_back(nullptr);
    return pointers;
}

// The posix_spawn family returns the error number instead of setting errno, so the result itself
// goes to strerror.
void Check(int result, const char* what)
{
    if (result != 0)
        throw std::runtime_error(std::string(what) + ": " + std::strerror(result));
}

struct Spawned {
    pid_t pid = 0;
    std::int64_t startNs = 0;  // just before posix_spawn, after all the set-up
};

// A clean start, as a shell gives it: no descriptor or signal state of ours.
// Standard output goes to outputFd, or to /dev/null when that is -1.
Spawned Spawn(const std::vector<std::string>& argv, const std::string& workDir,
              const std::map<std::string, std::string>& extraEnvironment, int outputFd)
{
    // posix_spawn wants pointers to non-const char, so it gets pointers into local copies that
    // live until the call returns.
    std::vector<std::string> arguments = argv;
    std::vector<std::string> environment = EnvironmentWith(extraEnvironment);
    std::vector<char*> argumentPointers = Pointers(arguments);
    std::vector<char*> environmentPointers = Pointers(environment);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // File actions run in the child in the order they are added. The change of folder comes before
    // the exec, so a relative argv[0] is looked up from workDir; posix_spawn does not search PATH.
    Check(posix_spawn_file_actions_addchdir_np(&actions, workDir.c_str()), "chdir");
    Check(posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0), "stdin");
    if (outputFd >= 0)
        Check(posix_spawn_file_actions_adddup2(&actions, outputFd, 1), "stdout");
    else
        Check(posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0), "stdout");
    Check(posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0), "stderr");
    // Has to come after the dup2 above: outputFd is normally 3 or higher and would otherwise be
    // closed before it could become descriptor 1.
    Check(posix_spawn_file_actions_addclosefrom_np(&actions, 3), "closefrom");
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t signals;
    // An empty mask unblocks all signals in the child, and the full set below returns their
    // handling to the default. Neither takes effect without the matching flag in setflags.
    sigemptyset(&signals);
    posix_spawnattr_setsigmask(&attributes, &signals);
    sigfillset(&signals);
    posix_spawnattr_setsigdefault(&attributes, &signals);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    Spawned spawned;
    spawned.startNs = NowNs();
    const int result = posix_spawn(&spawned.pid, argumentPointers[0], &actions, &attributes,
                                   argumentPointers.data(), environmentPointers.data());
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    Check(result, argv[0].c_str());
    return spawned;
}

} // namespace

// Without capture the pipe ends stay -1, which Spawn takes as "discard the output". With it, the
// child writes into the pipe while the loop below drains it, so a child with much output does not
// block on a full pipe.
ProcessRun RunProcess(const std::vector<std::string>& argv, const std::string& workDir,
                      const std::map<std::string, std::string>& extraEnvironment, bool captureOutput,
                      int timeoutMs)
{
    int pipeEnds[2] = {-1, -1};
    if (captureOutput && pipe2(pipeEnds, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    Spawned spawned;
    try {
        spawned = Spawn(argv, workDir, extraEnvironment, pipeEnds[1]);
    } catch (...) {
        if (captureOutput) {
            close(pipeEnds[0]);
            close(pipeEnds[1]);
        }
        throw;
    }
    // While this process holds the write end open, reading could never reach end of file.
    if (captureOutput)
        close(pipeEnds[1]);
    const pid_t pid = spawned.pid;
    const std::int64_t start = spawned.startNs;
    ProcessRun run;
    // Waits on the process and its output together, so the end is seen at
    // once and a probe that hangs is stopped at the limit.
    const int ended = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
    if (ended < 0)
        throw std::runtime_error("pidfd_open failed");
    // Widened first, because 60000 ms is 60,000,000,000 ns, beyond a 32-bit int.
    const std::int64_t deadline = start + std::int64_t(timeoutMs) * 1000000;
    bool outputOpen = captureOutput, exited = false;
    while (!exited) {
        // poll skips a negative descriptor. Once the output has ended, its slot becomes -1; a
        // closed pipe would otherwise report a hang-up on each call and make the loop spin.
        pollfd watched[2] = {{ended, POLLIN, 0}, {outputOpen ? pipeEnds[0] : -1, POLLIN, 0}};
        // Worked out afresh on each pass, so output or an interrupted call does not extend the
        // limit. A deadline already passed gives 0, which makes poll return at once.
        const int left = int(std::max<std::int64_t>(0, (deadline - NowNs()) / 1000000));
        const int ready = poll(watched, 2, left);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready == 0) {
            kill(pid, SIGKILL);
            run.timedOut = true;
            break;
        }
        if (watched[1].revents) {
            char buffer[4096];
            const ssize_t got = read(pipeEnds[0], buffer, sizeof buffer);
            if (got > 0)
                run.output.append(buffer, std::size_t(got));
            else if (got == 0 || errno != EINTR)
                outputOpen = false;
        }
        // A pidfd becomes readable when the process ends, before it is reaped, so the pid still
        // belongs to the child here.
        exited = watched[0].revents != 0;
    }
    // Taken before the reaping and the last reads, which therefore do not count towards the time.
    run.elapsedNs = NowNs() - start;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    close(ended);
    if (captureOutput) {
        // What the process wrote just before it ended.
        char buffer[4096];
        for (ssize_t got; outputOpen && (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;)
            run.output.append(buffer, std::size_t(got));
        close(pipeEnds[0]);
    }
    // A child killed at the limit by SIGKILL (9) gives 128 + 9 = 137; timedOut tells it from one
    // killed by somebody else.
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return run;
}

namespace {

// The processes started and not yet ended: a benchmark stopped by a signal
// ends them too, so that no program outlives it (the X session's server
// and window manager die with it by their parent-death signal).
constexpr int MaxStarted = 16;
// Zero marks a free slot. A fixed array of volatile sig_atomic_t lets the handler read the slots
// while ordinary code may be changing them.
volatile sig_atomic_t startedPids[MaxStarted] = {};

// Keeps to kill and _exit, which POSIX permits in a signal handler; _exit runs no destructors or
// exit handlers. SIGINT (2) gives exit code 130, the shell's convention.
void EndStartedAndExit(int signal)
{
    for (int i = 0; i < MaxStarted; ++i)
        if (startedPids[i] > 0)
            kill(startedPids[i], SIGTERM);
    _exit(128 + signal);
}

// Adds or removes a pid in the table. The first call also installs the handlers, so a benchmark
// that only uses RunProcess keeps its own signal handling.
void NoteStarted(pid_t pid, bool started)
{
    static bool handlersInstalled = false;
    if (!handlersInstalled) {
        handlersInstalled = true;
        for (const int signal : {SIGINT, SIGTERM, SIGHUP, SIGPIPE})
            std::signal(signal, EndStartedAndExit);
    }
    // Adding takes the first free slot, removing looks for the pid's own. When neither is found
    // the table stays as it is.
    for (int i = 0; i < MaxStarted; ++i)
        if (started ? startedPids[i] == 0 : startedPids[i] == pid) {
            startedPids[i] = started ? pid : 0;
            return;
        }
}

} // namespace

int StartProcess(const std::vector<std::string>& argv, const std::string& workDir,
                 const std::map<std::string, std::string>& extraEnvironment)
{
    const pid_t pid = Spawn(argv, workDir, extraEnvironment, -1).pid;
    NoteStarted(pid, true);
    return pid;
}

// Sends no request to end: the caller does that first, by a signal or by closing a window. It then
// asks every 2 ms whether the child has ended, and uses SIGKILL at the deadline.
int EndProcess(int pid, int timeoutMs)
{
    int status = 0;
    const std::int64_t deadline = NowNs() + std::int64_t(timeoutMs) * 1000000;
    for (;;) {
        const pid_t ended = waitpid(pid, &status, WNOHANG);
        if (ended == pid)
            break;
        // Any other error, such as ECHILD for a pid already reaped, means there is nothing to wait
        // for; -1 cannot be mistaken for a real status.
        if (ended < 0 && errno != EINTR) {
            NoteStarted(pid, false);
            return -1;
        }
        if (NowNs() >= deadline) {
            kill(pid, SIGKILL);
            while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
            }
            break;
        }
        usleep(2000);
    }
    // After reaping, the system may give the pid to another process, so it must not stay in the
    // table for the handler to signal.
    NoteStarted(pid, false);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

// Follows the kernel's link to the running executable, so the result does not depend on the
// working directory or on argv[0].
std::string OwnFolder()
{
    return std::filesystem::read_symlink("/proc/self/exe").parent_path().string() + "/";
}

// The pid in the name keeps simultaneous benchmarks apart, and remove_all clears what an earlier
// process with the same pid left. Within one process each live Scratch needs its own name, since a
// second one would empty the first one's folder.
Scratch::Scratch(const std::string& name)
{
    const auto folder = std::filesystem::temp_directory_path() / (name + "-" + std::to_string(getpid()));
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    path_ = folder.string() + "/";
}

Scratch::~Scratch()
{
    std::error_code error;
    // The error_code overload reports failure without throwing, as an exception leaving a
    // destructor would end the program.
    std::filesystem::remove_all(path_, error);
}

std::string ReadWholeFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteWholeFile(const std::string& path, const std::string& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), std::streamsize(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void WriteRepeated(const std::string& path, const std::string& body, std::uint64_t size, const std::string& tail)
{
    // An empty body would never advance the count below, and the loop would not end.
    if (body.empty())
        throw std::runtime_error("nothing to repeat into " + path);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    // Writes whole copies only: size 10 with a 4-byte body gives three copies, 12 bytes, before
    // the tail. Size 0 gives the tail alone.
    for (std::uint64_t written = 0; written < size; written += body.size())
        out.write(body.data(), std::streamsize(body.size()));
    out.write(tail.data(), std::streamsize(tail.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

void WarmUp(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<char> buffer(1 << 20);
    // The last, short read sets the fail state but still has a count, so the loop needs both
    // tests. A file of 2.5 MiB takes two full reads, one of half a MiB and one of nothing; a file
    // that cannot be opened ends it at once.
    while (in.read(buffer.data(), std::streamsize(buffer.size())) || in.gcount() > 0) {
    }
}

// atol skips the blanks after the colon and stops before the unit. A field that is not there gives
// -1.
long StatusKiB(const char* field)
{
    std::ifstream status("/proc/self/status");
    const std::string prefix = std::string(field) + ":";
    for (std::string line; std::getline(status, line);)
        if (line.rfind(prefix, 0) == 0)
            return std::atol(line.c_str() + prefix.size());
    return -1;
}

double Field(const std::string& output, const std::string& key)
{
    const std::string prefix = key + "=";
    // A match counts only at the start of the text or after a space or newline. For key "ns",
    // "paint_ns=7 ns=3" gives 3, because the first hit follows an underscore.
    for (std::size_t at = output.find(prefix); at != std::string::npos; at = output.find(prefix, at + 1))
        if (at == 0 || output[at - 1] == ' ' || output[at - 1] == '\n')
            return std::atof(output.c_str() + at + prefix.size());
    throw std::runtime_error("no " + key + " in \"" + output + "\"");
}

} // namespace bench
