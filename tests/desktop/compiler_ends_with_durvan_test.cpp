#include <csignal>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "desktop/support/desktop_test.h"
#include "desktop/support/x_windows.h"
#include "desktop/support/xdotool.h"
#include "platform/system.h"
#include "support/fake_tool.h"
#include "support/process_stat.h"
#include "support/temp_folder.h"
#include "windows/qt/Main_Unit.h"

extern char** environ;

namespace {

bool Gone(pid_t pid)
{
    const std::optional<ProcessStat> stat = ReadProcessStat(pid);
    return !stat || stat->state == 'Z';
}

bool WaitUntilGone(pid_t pid, int timeoutMs = 5000)
{
    for (int waited = 0; waited < timeoutMs; waited += 20) {
        if (Gone(pid))
            return true;
        usleep(20000);
    }
    return Gone(pid);
}

// The built program, started from a folder of its own so that the
// configuration beside it names the test's compiler, with a profile folder of
// the test's own.
class BuiltDurvan {
public:
    explicit BuiltDurvan(const std::string& compiler)
    {
        const std::string executable = program.File("Durvan");
        std::error_code linked;
        std::filesystem::create_hard_link(DURVAN_EXECUTABLE, executable, linked);
        if (linked)
            std::filesystem::copy_file(DURVAN_EXECUTABLE, executable);
        program.Write("Durvan.par", "\r\n" + compiler + "\r\n\r\n\r\n\r\n\r\n");
        const ScopedVariable home("HOME", profile.path());
        const ScopedVariable config("XDG_CONFIG_HOME", profile.File(".config"));
        char* argv[] = {const_cast<char*>(executable.c_str()), nullptr};
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
        posix_spawn_file_actions_addopen(&actions, 1, program.File("output").c_str(), O_WRONLY | O_CREAT, 0600);
        posix_spawn_file_actions_adddup2(&actions, 1, 2);
        if (posix_spawn(&pid_, executable.c_str(), &actions, nullptr, argv, environ) != 0)
            pid_ = -1;
        posix_spawn_file_actions_destroy(&actions);
    }
    ~BuiltDurvan()
    {
        if (pid_ > 0) {
            kill(pid_, SIGKILL);
            waitpid(pid_, nullptr, 0);
        }
    }
    BuiltDurvan(const BuiltDurvan&) = delete;
    BuiltDurvan& operator=(const BuiltDurvan&) = delete;

    pid_t Pid() const { return pid_; }
    // The status once ended, waiting up to timeoutMs; nullopt while it runs.
    std::optional<int> EndStatus(int timeoutMs = 5000)
    {
        for (int waited = 0; waited <= timeoutMs; waited += 20) {
            int status = 0;
            if (waitpid(pid_, &status, WNOHANG) == pid_) {
                pid_ = -1;
                return status;
            }
            usleep(20000);
        }
        return std::nullopt;
    }
    std::string Output() const { return program.Read("output"); }

private:
    TempFolder program;
    TempFolder profile;
    pid_t pid_ = -1;
};

// Clicks the compile button of the main window, as a user does, through the
// X server's test extension.
bool ClickCompileButton(unsigned long window)
{
    const std::optional<QRect> client = ClientRect(window);
    if (!client)
        return false;
    // The menu bar stands above the client area of the fixed height.
    const int menuHeight = client->height() - TMain_Form::ClientHeight;
    const int x = client->left() + 200 + 28;
    const int y = client->top() + menuHeight + 8 + 28;
    return XdoTool({"mousemove", std::to_string(x), std::to_string(y), "click", "1"});
}

class CompilerEndsWithDurvan : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        if (platform::FindOnPath("xdotool").empty())
            GTEST_SKIP() << "no xdotool to click with";
        rlimit noCore{};
        setrlimit(RLIMIT_CORE, &noCore);
    }

    TempFolder tools;
};

// The session ends (SIGHUP), the system shuts down (SIGTERM), a terminal's
// Ctrl+C or Ctrl+\: Durvan ends as before, and the compiler it was waiting
// for, with what the compiler started, ends with it.
TEST_F(CompilerEndsWithDurvan, EndedBySignalWhileCompiling)
{
    const std::string record = tools.File("compiler.pids");
    const std::string compiler = tools.WriteScript(
        "compiler", "sleep 60 &\necho \"$$ $!\" > '" + record + ".tmp'; mv '" + record + ".tmp' '" + record +
                        "'\nwait\n");
    for (const int signal : {SIGTERM, SIGHUP, SIGINT, SIGQUIT}) {
        SCOPED_TRACE(strsignal(signal));
        std::filesystem::remove(record);
        BuiltDurvan durvan(compiler);
        ASSERT_GT(durvan.Pid(), 0);
        const std::optional<unsigned long> window = WaitForClientWindow("Durvan");
        ASSERT_TRUE(window) << "no main window; Durvan said: " << durvan.Output();
        ASSERT_TRUE(ClickCompileButton(*window));
        ASSERT_TRUE(WaitForFile(record)) << "the compile did not start";
        pid_t running = 0, helper = 0;
        ASSERT_EQ(std::sscanf(ReadWholeFile(record).c_str(), "%d %d", &running, &helper), 2);
        SaveScreenForReview("desktop_compiling_before_signal.png");

        kill(durvan.Pid(), signal);
        const std::optional<int> status = durvan.EndStatus();
        ASSERT_TRUE(status) << "Durvan did not end";
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signal) << "status " << *status;
        EXPECT_TRUE(WaitUntilGone(running)) << "the compiler outlived Durvan";
        EXPECT_TRUE(WaitUntilGone(helper)) << "what the compiler started outlived Durvan";
        if (!Gone(helper))
            kill(-running, SIGKILL);
    }
}

} // namespace
