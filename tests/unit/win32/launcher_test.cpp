#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "commands/launcher.h"
#include "globals/GlobalVar.h"
#include "platform/errors.h"
#include "support/fake_tool.h"
#include "unit/launcher_fixture.h"

namespace {

using WindowsLauncher = Launcher;

TEST_F(WindowsLauncher, RefusalToStartRaisesTheSystemError)
{
    tools.Write("garbage.exe", "this is not a program\r\n");
    const std::string good = WriteStandInTool(tools, "good");
    struct Case { std::string name, program, workDir; int code; };
    for (const Case& c : std::vector<Case>{
             {"not a program", tools.File("garbage.exe"), work.path(), ERROR_BAD_EXE_FORMAT},
             {"work folder missing", good, work.File("gone\\"), ERROR_DIRECTORY},
         }) {
        SCOPED_TRACE(c.name);
        // LaunchTool takes no folder argument, so the case's folder goes in through this global
        // before the call.
        WorkDir = c.workDir;
        try {
            LaunchTool(c.program, {"x"});
            ADD_FAILURE() << "no error raised";
        } catch (const platform::OsError& error) {
            EXPECT_EQ(error.code(), c.code);
            EXPECT_EQ(std::string(error.what()), platform::OsErrorMessage(c.code, c.program));
        }
        EXPECT_TRUE(ui.boxes.empty());
    }
    // Just the missing-folder case names a runnable program, so a run despite the refusal would
    // show here.
    EXPECT_TRUE(NeverStarted(good, 100));
}

TEST_F(WindowsLauncher, TheProgramRunsInAConsoleOfItsOwnInTheWorkFolderWithoutArguments)
{
    SourceFileName = "Zadanie 1.pas";
    const std::string program = WriteStandInTool(work, "Zadanie 1");
    RunProgram();
    const std::optional<ToolRecord> record = WaitForRecord(program);
    ASSERT_TRUE(record) << "the program did not run";
    EXPECT_EQ(record->arguments, Words{});
    // work.path() ends with a separator and the recorded folder does not, hence the cut of one
    // character.
    EXPECT_EQ(record->folder, work.path().substr(0, work.path().size() - 1));
    EXPECT_TRUE(ui.boxes.empty());
}

} // namespace
