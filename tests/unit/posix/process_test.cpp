/*
 * Runs real scripts through StartWatched and StartDetached and checks what the child receives,
 * which refusals raise OsError, and who ends and collects the processes afterwards. The scripts
 * report through files in a temporary folder, mostly written under a ".tmp" name and then renamed,
 * so that a test which sees the file can read it whole. Process ids taken from these files are
 * looked up with ProcessState, where 0 stands for a process that is gone and 'Z' for a zombie.
 * Where the starter itself has to die, it is a forked child, not the test program.
 */
#include <cerrno>
#include <chrono>
#include <climits>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "support/process_stat.h"
#include "support/temp_folder.h"

using Arguments = std::vector<std::string>;

namespace {

// Polls every 10 ms. The condition is tested before the clock, so it is tried at least once even
// with a timeout of 0.
bool WaitUntil(const std::function<bool()>& done, int timeoutMs = 5000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return true;
}

// Resolves links, because the recorder prints its folder with "pwd -P"; a temporary folder reached
// through a link would not match otherwise.
std::string RealPath(const std::string& path) { return std::filesystem::canonical(path).string(); }

// A program that records its working folder, the number of its arguments and
// each argument on a line of its own; the file appears whole when it is done.
std::string WriteRecorder(const TempFolder& folder, const std::string& output)
{
    // The output path is pasted between single quotes, so it must not contain one itself.
    return folder.WriteScript("recorder",
                              "{ pwd -P; echo \"$#\"; for a in \"$@\"; do printf '%s\\n' \"$a\"; done; } > '" + output +
                                  ".tmp' && mv '" + output + ".tmp' '" + output + "'\n");
}

// The text the recorder should leave: for {"Start.pas", "-vv"} the folder, "2", "Start.pas" and
// "-vv", a line each. The count tells {} from {""}: "0" alone against "1" and an empty line.
std::string Recorded(const std::string& workDir, const Arguments& arguments)
{
    std::string text = RealPath(workDir) + "\n" + std::to_string(arguments.size()) + "\n";
    for (const std::string& argument : arguments)
        text += argument + "\n";
    return text;
}

bool AnyFileNamed(const std::string& folder, const std::string& name)
{
    // Subfolders are searched too, since a command run by mistake would leave its file in the
    // working folder, below the one given here.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.path().filename() == name)
            return true;
    return false;
}

// Arguments that a shell would split, expand or run.
const std::vector<Arguments>& HostileArguments()
{
    // An argument that reached a shell as code would create a file named "pwned", which the tests
    // look for at the end.
    static const std::vector<Arguments> cases = {
        {"Start.pas"},
        {"Start.pas", "-vv"},
        {},
        {""},
        {"moj program.pas"},
        {"it's \"quoted\""},
        {"a; touch pwned"},
        {"$(touch pwned)"},
        {"`touch pwned`"},
        {"two\nlines"},
        {"*", "$HOME", "a|touch pwned", "&&", "x > pwned"},
        {"  blanks  ", "\t"},
        {"Zażółć gęślą jaźń.pas"},
    };
    return cases;
}

class PosixProcess : public ::testing::Test {
protected:
    // The order of these members matters: the folder comes first, and output before recorder,
    // whose script has that path written into it.
    TempFolder folder;
    // The name has blanks, quotes and a command in it, so the working folder is put to the same
    // test as the arguments.
    const std::string workDir = folder.MakeFolder("work dir; $(touch pwned) 'q'");
    const std::string output = folder.File("recorded.txt");
    const std::string recorder = WriteRecorder(folder, output);
};

} // namespace

TEST_F(PosixProcess, WatchedProgramGetsExactlyItsArgumentsAndFolder)
{
    for (const Arguments& arguments : HostileArguments()) {
        std::filesystem::remove(output);
        platform::WatchedProcess process = platform::StartWatched(recorder, arguments, workDir);
        // The recorder renames its file before it ends, so after the exit the record can be read
        // without another wait.
        ASSERT_TRUE(process.WaitForExit(5000));
        EXPECT_EQ(process.ExitStatus(), 0);
        EXPECT_EQ(ReadWholeFile(output), Recorded(workDir, arguments));
    }
    EXPECT_FALSE(AnyFileNamed(folder.path(), "pwned"));
}

// A relative path names the file where the caller looked for it; a file of
// the same name in the working folder is never run instead.
TEST_F(PosixProcess, RelativeProgramIsTakenFromTheCurrentFolder)
{
    const TempFolder elsewhere;
    // Both scripts write to the same file, so its content tells which of them ran.
    elsewhere.WriteScript("recorder", "echo impostor > '" + output + "'\n");
    const std::filesystem::path previous = std::filesystem::current_path();
    std::filesystem::current_path(platform::FolderPart(recorder));
    platform::WatchedProcess process = platform::StartWatched("recorder", {"x"}, elsewhere.path());
    // The current folder belongs to the whole process; it is put back before the first assertion
    // that could leave the test.
    std::filesystem::current_path(previous);
    ASSERT_TRUE(process.WaitForExit(5000));
    EXPECT_EQ(ReadWholeFile(output), Recorded(elsewhere.path(), {"x"}));
}

TEST_F(PosixProcess, DetachedProgramGetsExactlyItsArgumentsAndFolder)
{
    for (const Arguments& arguments : HostileArguments()) {
        // With the old record still there the wait below would end at once and read the previous
        // case's arguments.
        std::filesystem::remove(output);
        platform::StartDetached(recorder, arguments, workDir);
        ASSERT_TRUE(WaitForFile(output));
        EXPECT_EQ(ReadWholeFile(output), Recorded(workDir, arguments));
    }
    EXPECT_FALSE(AnyFileNamed(folder.path(), "pwned"));
}

TEST_F(PosixProcess, ChildHasNoInputNoOutputNoOurDescriptorsAndItsOwnSession)
{
    // Opened without close-on-exec, as careless code elsewhere might.
    const int inherited = open(folder.File("recorder").c_str(), O_RDONLY);
    // 0, 1 and 2 are open in the child in any case, so such a number would prove nothing about
    // inheritance.
    ASSERT_GE(inherited, 3);
    // The script asks /proc about itself. $$ stays the script's own id inside $(...), so the pipe
    // of the substitution is not what gets reported. Field 6 of stat is the session id, equal to
    // the process id in a session leader; counting fields by blanks works because the script's
    // name has none.
    const std::string script = folder.WriteScript(
        "inspect", "in=$(readlink /proc/$$/fd/0); out=$(readlink /proc/$$/fd/1); err=$(readlink /proc/$$/fd/2)\n"
                   "[ -e /proc/$$/fd/$1 ] && fd=inherited || fd=closed\n"
                   "[ \"$(cut -d' ' -f6 /proc/$$/stat)\" = \"$$\" ] && sid=own-session || sid=same-session\n"
                   "printf '%s\\n' \"$in\" \"$out\" \"$err\" \"$fd\" \"$sid\" > '" + output + "'\n");
    platform::WatchedProcess process = platform::StartWatched(script, {std::to_string(inherited)}, workDir);
    ASSERT_TRUE(process.WaitForExit(5000));
    close(inherited);
    EXPECT_EQ(ReadWholeFile(output), "/dev/null\n/dev/null\n/dev/null\nclosed\nown-session\n");
}

TEST_F(PosixProcess, RefusalsRaiseOsErrorAndRunNothing)
{
    folder.Write("plain.txt", "x");
    // If this script or the recorder ran despite the refusal, the output file would exist and the
    // last check would fail.
    chmod(folder.WriteScript("not-executable", "touch '" + output + "'\n").c_str(), 0644);
    // The literal is split because 'E' is a hex digit: written in one piece, the escape would take
    // it in.
    folder.Write("bad-format", "\x7f" "ELF but not really\n");
    chmod(folder.File("bad-format").c_str(), 0755);
    folder.MakeFolder("a-folder");
    struct Case { const char* name; std::string program, workDir; int code; };
    // In the last two rows the recorder is in order, so the code can only come from the working
    // folder.
    for (const Case& c : std::vector<Case>{
             {"missing program", folder.File("missing"), workDir, ENOENT},
             {"empty program", "", workDir, ENOENT},
             {"not executable", folder.File("not-executable"), workDir, EACCES},
             {"bad format", folder.File("bad-format"), workDir, ENOEXEC},
             {"a folder", folder.File("a-folder"), workDir, EACCES},
             {"missing working folder", recorder, folder.File("gone/"), ENOENT},
             {"working folder is a file", recorder, folder.File("plain.txt"), ENOTDIR},
         }) {
        SCOPED_TRACE(c.name);
        // For ENOENT, 2 on Linux, this is "System Error.  Code: 2.", a line break and the system's
        // own text.
        const std::string message = "System Error.  Code: " + std::to_string(c.code) + ".\r\n" + std::strerror(c.code);
        try {
            platform::StartDetached(c.program, {"x"}, c.workDir);
            ADD_FAILURE() << "StartDetached did not refuse";
        } catch (const platform::OsError& error) {
            EXPECT_EQ(error.code(), c.code);
            EXPECT_EQ(std::string(error.what()), message);
        }
        try {
            platform::StartWatched(c.program, {"x"}, c.workDir);
            ADD_FAILURE() << "StartWatched did not refuse";
        } catch (const platform::OsError& error) {
            EXPECT_EQ(error.code(), c.code);
            EXPECT_EQ(std::string(error.what()), message);
        }
    }
    EXPECT_FALSE(std::filesystem::exists(output));
}

TEST_F(PosixProcess, DetachedProgramOutlivesTheProcessThatStartedIt)
{
    // Waits (boundedly) until its starter is gone, then reports.
    const std::string script = folder.WriteScript(
        "survivor", "i=0; while [ -e /proc/$1 ] && [ $i -lt 200 ]; do sleep 0.02; i=$((i+1)); done\n"
                    "{ [ -e /proc/$1 ] && echo starter-alive || echo starter-gone; } > '" + output + ".tmp'\n"
                    "mv '" + output + ".tmp' '" + output + "'\n");
    // The script gives up after 200 rounds of 0.02 s, about four seconds, and then reports
    // "starter-alive", so a failure cannot hang it.
    const pid_t starter = fork();
    ASSERT_GE(starter, 0);
    if (starter == 0) {
        try {
            // getpid() is called in the forked child, so the script watches the starter and not
            // the test program.
            platform::StartDetached(script, {std::to_string(getpid())}, workDir);
        } catch (...) {
            _exit(1);
        }
        // _exit leaves out the exit handlers and buffered output copied from the test program,
        // which would otherwise run or appear twice.
        _exit(0);
    }
    int status = 0;
    // Collecting the starter is needed for the script too: as a zombie it would keep its /proc
    // entry and count as alive.
    ASSERT_EQ(waitpid(starter, &status, 0), starter);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    ASSERT_TRUE(WaitForFile(output));
    EXPECT_EQ(ReadWholeFile(output), "starter-gone\n");
}

TEST_F(PosixProcess, DetachedProgramLeavesNoZombie)
{
    const std::string script = folder.WriteScript("quick", "echo $$ > '" + output + ".tmp'; mv '" + output +
                                                               ".tmp' '" + output + "'\n");
    platform::StartDetached(script, {}, workDir);
    ASSERT_TRUE(WaitForFile(output));
    const pid_t pid = std::atoi(ReadWholeFile(output).c_str());
    ASSERT_GT(pid, 0);
    // Only 0 passes here: 'Z' would mean that the script has ended but nobody has collected it.
    EXPECT_TRUE(WaitUntil([&] { return ProcessState(pid) == 0; })) << "state " << ProcessState(pid);
}

TEST_F(PosixProcess, AbandonedWatchedProcessIsReapedToo)
{
    const std::string script =
        folder.WriteScript("short", "echo $$ > '" + output + ".tmp'; mv '" + output + ".tmp' '" + output + "'\nsleep 0.2\n");
    {
        // The object goes away at the end of this block, while the script is most likely still in
        // its last sleep; the process must be collected without it.
        platform::WatchedProcess process = platform::StartWatched(script, {}, workDir);
        ASSERT_TRUE(WaitForFile(output));
    }
    const pid_t pid = std::atoi(ReadWholeFile(output).c_str());
    ASSERT_GT(pid, 0);
    EXPECT_TRUE(WaitUntil([&] { return ProcessState(pid) == 0; })) << "state " << ProcessState(pid);
}

TEST_F(PosixProcess, WaitForExitGivesTheExitStatus)
{
    struct Case { const char* body; int status; };
    // An end by signal is given as 128 plus its number, as shells do: SIGTERM, 15, gives 143.
    for (const Case& c : std::vector<Case>{
             {"exit 0\n", 0},
             {"exit 7\n", 7},
             {"sleep 0.2; exit 4\n", 4},
             {"kill -TERM $$\n", 128 + SIGTERM},
         }) {
        platform::WatchedProcess process = platform::StartWatched(folder.WriteScript("ends", c.body), {}, workDir);
        ASSERT_TRUE(process.WaitForExit(5000)) << c.body;
        EXPECT_TRUE(process.HasExited());
        EXPECT_EQ(process.ExitStatus(), c.status) << c.body;
        // Waiting again, even with no time to spare, must still find the process ended.
        EXPECT_TRUE(process.WaitForExit(0));
        process.Stop(); // ended already: nothing to stop
        EXPECT_EQ(process.ExitStatus(), c.status) << c.body;
    }
}

TEST_F(PosixProcess, WaitTimesOutAndStopEndsTheWholeGroup)
{
    const std::string script = folder.WriteScript(
        "stubborn", "sleep 30 &\necho \"$$ $!\" > '" + output + ".tmp'; mv '" + output + ".tmp' '" + output +
                        "'\nsleep 30\n");
    platform::WatchedProcess started = platform::StartWatched(script, {}, workDir);
    // The move hands the running process to the second object, and everything below has to work
    // through that one.
    platform::WatchedProcess process = std::move(started);
    ASSERT_TRUE(WaitForFile(output));
    pid_t leader = 0, child = 0;
    ASSERT_EQ(std::sscanf(ReadWholeFile(output).c_str(), "%d %d", &leader, &child), 2);

    EXPECT_FALSE(process.WaitForExit(0));
    EXPECT_FALSE(process.WaitForExit(50));
    EXPECT_FALSE(process.HasExited());
    // -1 stands for "still running"; the ends checked in these tests give 0 or more.
    EXPECT_EQ(process.ExitStatus(), -1);

    process.Stop();
    EXPECT_TRUE(process.HasExited());
    EXPECT_EQ(process.ExitStatus(), 128 + SIGKILL);
    // Looked up once, without polling: the leader must be collected by the time Stop has returned.
    EXPECT_EQ(ProcessState(leader), 0) << "the program itself is reaped";
    // The orphaned child is collected by whatever adopts it; dead is enough.
    EXPECT_TRUE(WaitUntil([&] {
        const char state = ProcessState(child);
        return state == 0 || state == 'Z';
    })) << "state " << ProcessState(child);
}

// A compiler killed from outside leaves its helpers running; they must not
// go on writing after the watcher has seen the end.
TEST_F(PosixProcess, WhatAnEndedProgramLeftRunningEndsWithIt)
{
    // The script kills itself with SIGKILL, so it has no chance to end its own background sleep.
    const std::string script = folder.WriteScript(
        "killed", "sleep 30 &\necho \"$!\" > '" + output + ".tmp'; mv '" + output + ".tmp' '" + output +
                      "'\nkill -KILL $$\n");
    platform::WatchedProcess process = platform::StartWatched(script, {}, workDir);
    ASSERT_TRUE(process.WaitForExit(5000));
    EXPECT_EQ(process.ExitStatus(), 128 + SIGKILL);
    ASSERT_TRUE(WaitForFile(output));
    const pid_t child = std::stoi(ReadWholeFile(output));
    // Left alone, the sleep would last 30 seconds, far beyond the five waited here.
    EXPECT_TRUE(WaitUntil([&] {
        const char state = ProcessState(child);
        return state == 0 || state == 'Z';
    })) << "state " << ProcessState(child);
}

// Takes the number from the "Threads:" line of /proc/self/status: the eight characters of the
// label are cut off and stoi skips the blank space after them. Gives -1 if there is no such line.
int ThreadCount()
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("Threads:", 0) == 0)
            return std::stoi(line.substr(8));
    return -1;
}

// A zombie counts as gone: it runs no more and only waits to be collected by its new parent.
bool Gone(pid_t pid)
{
    const char state = ProcessState(pid);
    return state == 0 || state == 'Z';
}

// Starts the compiler as the compile command does, then ends by signal once
// the compiler has said it runs.
[[noreturn]] void CompileThenEndBy(int signal, const std::string& compiler, const std::string& workDir,
                                   const std::string& started)
{
    // Both limits are zero, so signals such as SIGQUIT and SIGABRT leave no core file behind.
    rlimit noCore{};
    setrlimit(RLIMIT_CORE, &noCore);
    platform::WatchedProcess running = platform::StartWatched(compiler, {}, workDir);
    // The signal strikes while the watching object is alive, so its destructor does not run and
    // cannot be what stops the compiler.
    if (WaitForFile(started))
        raise(signal);
    // Reached if the compiler never reported or the signal did not end the process; a plain exit
    // with 3 then fails the caller's KilledBySignal.
    std::_Exit(3);
}

// Forty editors left open cost one waiting thread in all, and each is
// collected when it ends.
TEST_F(PosixProcess, RunningToolsShareOneReaper)
{
    const int before = ThreadCount();
    ASSERT_GT(before, 0);
    std::vector<pid_t> tools;
    for (int i = 0; i < 40; ++i) {
        const std::string record = folder.File("tool" + std::to_string(i));
        platform::StartDetached(folder.WriteScript("tool", "echo $$ > '" + record + ".tmp'; mv '" + record +
                                                               ".tmp' '" + record + "'\nexec sleep 30\n"),
                                {}, workDir);
        ASSERT_TRUE(WaitForFile(record));
        tools.push_back(std::stoi(ReadWholeFile(record)));
    }
    // The waiting thread may be running already from an earlier test, hence "at most one more" and
    // not "exactly one more".
    EXPECT_LE(ThreadCount(), before + 1);
    // All are killed before the first is waited for, so many ends fall close together and none may
    // be missed. The ids are those of the sleeps, since exec keeps the id the script wrote.
    for (const pid_t tool : tools)
        kill(tool, SIGKILL);
    for (const pid_t tool : tools)
        EXPECT_TRUE(WaitUntil([&] { return ProcessState(tool) == 0; })) << tool << " state " << ProcessState(tool);
}

// Durvan ended from outside (the session ends, a kill) or by a crash while the
// compiler runs: the compiler's group is stopped for every signal that can be caught,
// and the compiler itself by the parent-death signal for the one that cannot.
TEST_F(PosixProcess, AWatchedProgramDoesNotOutliveItsStarter)
{
    // "wait" keeps the script alive beside its sleep, so both the leader and a helper are running
    // when the signal falls.
    const std::string script = folder.WriteScript(
        "compiler", "sleep 30 &\necho \"$$ $!\" > '" + output + ".tmp'; mv '" + output + ".tmp' '" + output +
                        "'\nwait\n");
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT, SIGPIPE, SIGUSR1, SIGABRT, SIGKILL}) {
        SCOPED_TRACE(strsignal(signal));
        std::filesystem::remove(output);
        // The statement runs in a child process. KilledBySignal asks that it die of the signal
        // itself, so stopping the compiler must not turn that death into an ordinary exit.
        EXPECT_EXIT(CompileThenEndBy(signal, script, workDir, output), ::testing::KilledBySignal(signal), "");
        ASSERT_TRUE(WaitForFile(output));
        pid_t leader = 0, helper = 0;
        ASSERT_EQ(std::sscanf(ReadWholeFile(output).c_str(), "%d %d", &leader, &helper), 2);
        EXPECT_TRUE(WaitUntil([&] { return Gone(leader); })) << "the compiler runs on";
        // A negative id addresses the whole group; the leader's id names it, as the child has a
        // session of its own.
        if (signal == SIGKILL)
            kill(-leader, SIGKILL); // its helpers are not told; a real compiler's end soon
        else
            EXPECT_TRUE(WaitUntil([&] { return Gone(helper); })) << "the compiler's helper runs on";
    }
}

// The launcher's tools are the user's: they stay when Durvan is ended.
TEST_F(PosixProcess, ToolsOutliveTheStarterEndedBySignal)
{
    const std::string record = folder.File("tool");
    const std::string tool = folder.WriteScript("editor", "echo $$ > '" + record + ".tmp'; mv '" + record +
                                                              ".tmp' '" + record + "'\nexec sleep 30\n");
    const std::string compiler = folder.WriteScript("compiler", "exec sleep 30\n");
    const auto startBothThenEnd = [&] {
        platform::StartDetached(tool, {}, workDir);
        // The file waited for is the editor's, so the signal is raised only once the tool is known
        // to run.
        CompileThenEndBy(SIGTERM, compiler, workDir, record);
    };
    EXPECT_EXIT(startBothThenEnd(), ::testing::KilledBySignal(SIGTERM), "");
    ASSERT_TRUE(WaitForFile(record));
    const pid_t editor = std::stoi(ReadWholeFile(record));
    // Gives a wrongly sent signal time to act; checked at once, the editor might only seem to have
    // survived.
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    EXPECT_FALSE(Gone(editor)) << "the editor ended with Durvan";
    kill(editor, SIGKILL);
}

TEST(PosixIsExecutable, OnlyFilesThatMayBeRun)
{
    TempFolder folder;
    folder.WriteScript("script", "");
    folder.Write("text.pas", "");
    folder.Write("owner-only", "");
    chmod(folder.File("owner-only").c_str(), 0700);
    folder.MakeFolder("folder");
    ASSERT_EQ(symlink(folder.File("script").c_str(), folder.File("link").c_str()), 0);
    struct Case { std::string name; bool executable; };
    // Only the kind of file and the permission count: the empty script passes, the link is judged
    // by its target, and a folder fails although its own execute bits are usually set.
    for (const Case& c : std::vector<Case>{
             {"script", true},
             {"owner-only", true},
             {"link", true},
             {"text.pas", false},
             {"folder", false},
             {"missing", false},
         })
        EXPECT_EQ(platform::IsExecutable(folder.File(c.name)), c.executable) << c.name;
}
