/*
 * Checks how LaunchTool and RunProgram start programs on a POSIX system and how a refused start is
 * reported. Fake tools written to temporary folders record their arguments and folder, and the
 * tests wait for those records to learn what really ran. The globals WorkDir and SourceFileName
 * carry the input, so they must be set before the call. Failures come back in two ways: a system
 * error is thrown as platform::OsError, while the lack of any terminal gives a warning box and no
 * exception.
 */
#include <cerrno>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "commands/launcher.h"
#include "globals/GlobalVar.h"
#include "platform/errors.h"
#include "support/fake_tool.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "unit/launcher_fixture.h"

namespace {

using PosixLauncher = Launcher;

TEST_F(PosixLauncher, RefusalToStartRaisesTheSystemError)
{
    const std::string notExecutable = tools.File("plain");
    tools.Write("plain", "#!/bin/sh\n" + FakeToolBody());
    const std::string badFormat = tools.File("garbage");
    tools.Write("garbage", "this is not a program\n");
    // With the execute bit set, the start gets past the permission check and fails on the file's
    // content, which gives ENOEXEC instead of EACCES.
    chmod(badFormat.c_str(), 0755);
    const std::string good = WriteFakeTool(tools, "good");
    struct Case {
        std::string name, program, workDir;
        int code;
    };
    const std::vector<Case> cases{
        {"not executable", notExecutable, work.path(), EACCES},
        {"not a program", badFormat, work.path(), ENOEXEC},
        {"work folder missing", good, work.File("gone/"), ENOENT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkDir = c.workDir;
        try {
            LaunchTool(c.program, {"x"});
            // Reached only when nothing was thrown. The failure is not fatal, so the remaining
            // cases still run.
            ADD_FAILURE() << "no error raised";
        } catch (const platform::OsError& error) {
            EXPECT_EQ(error.code(), c.code);
            EXPECT_EQ(std::string(error.what()), platform::OsErrorMessage(c.code));
            EXPECT_NE(std::string(error.what()).find(std::strerror(c.code)), std::string::npos) << error.what();
        }
        EXPECT_TRUE(ui.boxes.empty());
        EXPECT_TRUE(NeverStarted(c.program, 100));
    }
}

// The run command needs a terminal; the test's own xterm comes first on PATH
// and, like xterm, runs the command that follows its options and "-e", with
// no input, so that the wrapper does not wait for Enter.
class PosixRunCommand : public Launcher {
protected:
    // Must stay the first member: path and xterm are both built from this folder, and members are
    // constructed in the order they are declared.
    TempFolder terminals;
    // Left unset, since a terminal named by the user would be preferred to the fake xterm.
    ScopedVariable terminal{"TERMINAL", std::nullopt};
    ScopedVariable path{"PATH", terminals.path()};
    const std::string xterm = WriteFakeTool(terminals, "xterm", XtermRunsItsCommand + "exec \"$@\" < /dev/null\n");
};

TEST_F(PosixRunCommand, ProgramRunsInATerminalInTheWorkFolderWithoutArguments)
{
    work.MakeFolder(Hostile);
    struct Case { std::string folder, source, program; };
    // Each program name is its source name without ".pas". The last case gives a program called
    // "-n", which could be mistaken for an option if it were passed without its folder.
    for (const Case& c : std::vector<Case>{{"", "Start.pas", "Start"},
                                           {Hostile + "/", Hostile + ".pas", Hostile},
                                           {Hostile + "/", "-n.pas", "-n"}}) {
        SCOPED_TRACE(c.source);
        WorkDir = work.File(c.folder);
        SourceFileName = c.source;
        const std::string program = WriteFakeTool(work, c.folder + c.program);
        // All cases share one xterm, so without this the wait below could return the record of the
        // case before.
        ForgetRecord(xterm);
        RunProgram();
        const std::optional<ToolRecord> terminalRecord = WaitForRecord(xterm);
        ASSERT_TRUE(terminalRecord) << "no terminal started";
        ASSERT_GE(terminalRecord->arguments.size(), 3u);
        // The ranges below reach eight words in, so a shorter list has to stop the test here.
        ASSERT_GE(terminalRecord->arguments.size(), 8u);
        EXPECT_EQ(Words(terminalRecord->arguments.begin(), terminalRecord->arguments.begin() + 8),
                  (Words{"-fa", "Monospace", "-fs", "11", "-sb", "-T", platform::FileNamePart(program), "-e"}));
        // The folder and the program are the last two words, in that order; the wrapper's own
        // words stand between "-e" and them.
        const Words tail(terminalRecord->arguments.end() - 2, terminalRecord->arguments.end());
        EXPECT_EQ(tail, (Words{WorkDir, program}));
        const std::optional<ToolRecord> programRecord = WaitForRecord(program);
        ASSERT_TRUE(programRecord) << "the program did not run";
        EXPECT_EQ(programRecord->arguments, Words{});
        EXPECT_EQ(programRecord->folder, RealFolder(WorkDir));
        EXPECT_TRUE(ui.boxes.empty());
    }
    EXPECT_FALSE(SomethingRanInTheWorkFolder());
}

TEST_F(PosixRunCommand, WorkFolderGainsItsSeparatorForGood)
{
    // Cuts the final separator, so "/tmp/x/" becomes "/tmp/x". RunProgram has to put it back in
    // the global itself, not just in a copy.
    WorkDir = work.path().substr(0, work.path().size() - 1);
    const std::string program = WriteFakeTool(work, "Start");
    RunProgram();
    EXPECT_EQ(WorkDir, work.path());
    ASSERT_TRUE(WaitForRecord(program));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(PosixRunCommand, ProgramThatMayNotRunIsRefusedBeforeAnyTerminal)
{
    // Written without the execute bit, so the refusal is EACCES and must come before the terminal
    // is started.
    work.Write("Start", "#!/bin/sh\n");
    try {
        RunProgram();
        ADD_FAILURE() << "no error raised";
    } catch (const platform::OsError& error) {
        EXPECT_EQ(error.code(), EACCES);
        EXPECT_NE(std::string(error.what()).find(std::strerror(EACCES)), std::string::npos) << error.what();
    }
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(NeverStarted(xterm));
}

TEST_F(PosixRunCommand, NoTerminalAnywhereIsReportedAndNothingStarts)
{
    TempFolder empty;
    // Replaces the fixture's PATH, so that even the fake xterm cannot be found.
    ScopedVariable noTerminals{"PATH", empty.path()};
    const std::string program = WriteFakeTool(work, "Start");
    EXPECT_NO_THROW(RunProgram());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Nie można odnaleźć emulatora terminala.");
    EXPECT_EQ(ui.boxes[0].caption, " Błąd!");
    EXPECT_EQ(ui.boxes[0].flags, toolkit::WarningBox);
    EXPECT_TRUE(NeverStarted(program));
}

} // namespace
