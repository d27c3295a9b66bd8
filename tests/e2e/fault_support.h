#pragma once

#include <chrono>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "e2e/fpc_work_folder.h"
#include "platform/errors.h"
#include "platform/system.h"
#include "support/fake_tool.h"
#include "support/process_stat.h"
#include "support/scripted_toolkit.h"
#include "toolkit/error_box.h"
#include "toolkit/toolkit.h"

// Helpers of the fault tests: a command run the way a click runs it, so that
// an error ends in the error box, and a look at this process's children.

// Runs command the way a window runs one of its commands: an error that
// leaves it ends in the error box, and the program goes on.
inline void RunAsHandler(const std::function<void()>& command) { toolkit::RunCommand(command); }

// The error box for an error with this message.
inline void ExpectErrorBox(const ScriptedToolkit::Box& box, const std::string& message)
{
    EXPECT_EQ(box.text, toolkit::ErrorBoxText(message));
    EXPECT_EQ(box.caption, toolkit::ApplicationTitle(platform::ExecutablePath()));
    EXPECT_EQ(box.flags, toolkit::StopBox);
}

inline void ExpectWarningBox(const ScriptedToolkit::Box& box, const std::string& text, const std::string& caption)
{
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.caption, caption);
    EXPECT_EQ(box.flags, toolkit::WarningBox);
}

// The children of this process that have ended and were never reaped.
inline std::vector<int> ZombieChildren()
{
    std::vector<int> zombies;
    DIR* proc = opendir("/proc");
    if (!proc)
        return zombies;
    const int self = getpid();
    while (const dirent* entry = readdir(proc)) {
        const std::string name = entry->d_name;
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        const std::optional<ProcessStat> stat = ReadProcessStat(std::stoi(name));
        if (stat && stat->state == 'Z' && stat->parent == self)
            zombies.push_back(std::stoi(name));
    }
    closedir(proc);
    return zombies;
}

// A child that has just ended is reaped a moment later by its own waiter.
inline std::vector<int> ZombieChildrenAfterAWhile(int timeoutMs = 3000)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
    std::vector<int> zombies = ZombieChildren();
    while (!zombies.empty() && steady_clock::now() < deadline) {
        std::this_thread::sleep_for(milliseconds(20));
        zombies = ZombieChildren();
    }
    return zombies;
}

// The compiled program is run by a terminal emulator; this one records how it
// was asked, runs the command with no input and marks its end. It is the only
// terminal found: PATH holds just its folder while the run command looks.
inline std::string WriteFakeTerminal(const TempFolder& folder)
{
    return WriteFakeTool(folder, "xterm", XtermRunsItsCommand + "\"$@\" > \"$0.output\" 2>&1 < /dev/null\n"
                                          "echo ended > \"$0.ended\"\n");
}

// Runs command with PATH holding only folder and TERMINAL unset; fpc needs the
// usual PATH to find its linker, so this is only ever around a run.
inline void WithOnlyOnPath(const std::string& folder, const std::function<void()>& command)
{
    const ScopedVariable path("PATH", folder);
    const ScopedVariable terminal("TERMINAL", std::nullopt);
    command();
}

// A toolkit whose question boxes see PATH holding only the fake terminal, for
// the run that follows a Yes to the compile command's question (TERMINAL must
// be unset).
class TerminalAtTheQuestion : public ScriptedToolkit {
public:
    explicit TerminalAtTheQuestion(std::string folder) : folder_(std::move(folder)) {}
    ~TerminalAtTheQuestion() override { Restore(); }
    int MessageBox(const std::string& text, const std::string& caption, int flags) override
    {
        if (flags == toolkit::QuestionBox && !saved_) {
            saved_ = true;
            const char* path = std::getenv("PATH");
            path_ = path ? path : "";
            setenv("PATH", folder_.c_str(), 1);
        }
        return ScriptedToolkit::MessageBox(text, caption, flags);
    }
    // Gives the usual PATH back, for the next compile.
    void Restore()
    {
        if (saved_)
            setenv("PATH", path_.c_str(), 1);
        saved_ = false;
    }

private:
    std::string folder_;
    std::string path_;
    bool saved_ = false;
};

// A box as a test expects it.
struct Expected {
    int flags;
    std::string text, caption;
};

inline Expected ErrorBox(const std::string& message)
{
    return {toolkit::StopBox, toolkit::ErrorBoxText(message),
            toolkit::ApplicationTitle(platform::ExecutablePath())};
}

inline void ExpectBoxes(const std::vector<ScriptedToolkit::Box>& boxes, const std::vector<Expected>& expected)
{
    ASSERT_EQ(boxes.size(), expected.size()) << (boxes.empty() ? "no box" : boxes.back().text);
    for (std::size_t i = 0; i < boxes.size(); ++i) {
        EXPECT_EQ(boxes[i].text, expected[i].text) << "box " << i;
        EXPECT_EQ(boxes[i].caption, expected[i].caption) << "box " << i;
        EXPECT_EQ(boxes[i].flags, expected[i].flags) << "box " << i;
    }
}

