#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "commands/compile.h"
#include "globals/GlobalVar.h"
#include "platform/process.h"
#include "support/fake_tool.h"
#include "support/fresh_globals.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

namespace {

// Another program holds the old log open, sharing it for reading and writing
// but not for deleting: the compiler would append to it and its old error
// would show again, so the compile says so and does not start.
class WindowsHeldLog : public FreshWorkFolder {};

TEST_F(WindowsHeldLog, AnOldLogThatCannotBeDeletedStopsTheCompile)
{
    TempFolder tools;
    work.Write("Start.pas", "program Start;\r\nbegin\r\nend.\r\n");
    const std::string old = "Start.pas(3,3) Error: Identifier not found \"x\"\r\nStart.pas(5) Fatal: stopping\r\n";
    work.Write("fpcdebug.txt", old);
    CompilerPath = WriteStandInTool(tools, "fpc", {stand_in::AppendToFile(work.File("fpcdebug.txt"), "Compiled\r\n")});
    const std::string holder = WriteStandInTool(tools, "viewer", {stand_in::HoldOpen(work.File("fpcdebug.txt")),
                                                                 stand_in::WriteFile(work.File("held"), "held"),
                                                                 stand_in::Sleep(30000)});
    platform::WatchedProcess holding = platform::StartWatched(holder, {}, work.path());
    ASSERT_TRUE(WaitForFile(work.File("held"), 20000)) << "the holder did not start";

    ScriptedToolkit ui;
    CompileSourceFile();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Nie można usunąć starego raportu kompilacji, więc kompilacja nie została "
                                "uruchomiona: " + work.File("fpcdebug.txt"));
    EXPECT_EQ(ui.boxes[0].caption, " Błąd kompilacji!");
    EXPECT_EQ(ui.boxes[0].flags, 0x30);
    EXPECT_TRUE(NeverStarted(CompilerPath, 300));
    EXPECT_EQ(work.Read("fpcdebug.txt"), old);

    // Once it is let go, the compile runs as ever, on a new log.
    holding.Stop();
    ui.boxes.clear();
    ui.AnswerBox(toolkit::ResultNo);
    CompileSourceFile();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Kompilacja zakończona sukcesem! Uruchomić program?");
}

} // namespace
