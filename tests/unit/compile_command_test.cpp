#include <cerrno>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>

#include "commands/compile.h"
#include "commands/launcher.h"
#include "globals/GlobalVar.h"
#include "platform/errors.h"
#include "support/fake_tool.h"
#include "support/process_stat.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

namespace {

using Words = std::vector<std::string>;

const std::string SuccessLog = "printf 'FPC bug report file\\n00001000:4 lines compiled, 0.1 sec\\n' >> fpcdebug.txt\n";
const std::string FatalLine = "10000001:Start.pas(2,6) Fatal: Syntax error, \"identifier\" expected but \":\" found";
const std::string FatalBox = "Błąd(wiersz:2,kolumna:6) Komunikat:  Syntax error, \"identifier\" expected but \":\" found";
const std::string NotCompiledBox = "Nie można skompilować: Start.pas";
const std::string RunQuestion = "Kompilacja zakończona sukcesem! Uruchomić program?";
// Records its own pid and that of a child, then waits for the child forever.
const std::string Hang = "echo $$ > \"$0.pid\"\nsleep 30 &\necho $! > \"$0.child\"\nwait\n";

// True once the process is gone or only a zombie waiting for a foreign reaper.
bool ProcessGone(const std::string& pidText)
{
    const pid_t pid = static_cast<pid_t>(std::stol(pidText));
    for (int attempt = 0; attempt < 200; ++attempt) {
        if (kill(pid, 0) != 0 && errno == ESRCH)
            return true;
        if (ProcessState(pid) == 'Z')
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

class CompileCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobalPaths();
        WorkDir = work.path();
    }
    void TearDown() override { ResetGlobalPaths(); }

    // A compiler that records how it was started and then runs body.
    std::string Compiler(const std::string& body) const { return WriteFakeTool(tools, "fpc", body); }
    std::vector<std::string> BoxTexts() const
    {
        std::vector<std::string> texts;
        for (const ScriptedToolkit::Box& box : ui.boxes)
            texts.push_back(box.text);
        return texts;
    }

    TempFolder work;
    TempFolder tools;
    ScriptedToolkit ui;
};

TEST_F(CompileCommand, CompilerGetsTheSourceAsOneArgumentAndTheOptionInTheWorkFolder)
{
    struct Case { std::string source, argument; };
    const std::vector<Case> cases{
        {"Start.pas", "Start.pas"},
        {"Mój program.pas", "Mój program.pas"},
        {"a \"b\"; $(touch pwned).pas", "a \"b\"; $(touch pwned).pas"},
        {"-Fu.pas", "./-Fu.pas"},      // no option
        {"@opcje.pas", "./@opcje.pas"}, // no file of options
    };
    CompilerPath = Compiler(SuccessLog);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.source);
        SourceFileName = c.source;
        ForgetRecord(CompilerPath);
        ui.boxes.clear();
        CompileSourceFile();
        const std::optional<ToolRecord> record = WaitForRecord(CompilerPath, 0);
        ASSERT_TRUE(record);
        EXPECT_EQ(record->arguments, (Words{c.argument, "-vv"}));
        EXPECT_EQ(record->folder, RealFolder(work.path()));
        EXPECT_EQ(ui.waitedFor.back(), c.source);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, RunQuestion);
        EXPECT_EQ(ui.boxes[0].caption, " Kompilacja i uruchomienie programu");
        EXPECT_EQ(ui.boxes[0].flags, toolkit::QuestionBox);
    }
    EXPECT_FALSE(work.Exists("pwned"));
}

TEST_F(CompileCommand, OldLogIsDeletedBeforeTheCompilerAppendsToIt)
{
    work.Write("fpcdebug.txt", FatalLine + "\n");
    CompilerPath = Compiler(SuccessLog);
    CompileSourceFile();
    EXPECT_EQ(BoxTexts(), Words{RunQuestion});
    EXPECT_EQ(work.Read("fpcdebug.txt").find("Fatal"), std::string::npos);
}

TEST_F(CompileCommand, SlowCompilerIsWaitedForAndItsLogReadWhenItEnds)
{
    // The fatal line comes well after the short waits would have given up.
    CompilerPath = Compiler("printf 'FPC bug report file\\n' > fpcdebug.txt\nsleep 1\n"
                            "printf '%s\\n' '" + FatalLine + "' '10000001:Fatal: Compilation aborted' >> fpcdebug.txt\n"
                            "sleep 1\nexit 1\n");
    CompileSourceFile(10000);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, FatalBox);
    EXPECT_EQ(ui.boxes[0].caption, " Błąd kompilacji!");
    EXPECT_EQ(ui.boxes[0].flags, toolkit::WarningBox);
}

TEST_F(CompileCommand, CompilersThatLeaveNothingToRunAreNotCompiled)
{
    struct Case { std::string name, body; };
    const std::vector<Case> cases{
        {"never writes a log", "exit 0\n"},
        {"crashes after a log without a fatal line", "printf 'FPC bug report file\\n' > fpcdebug.txt\nkill -SEGV $$\n"},
        {"fails without a fatal line", "printf 'FPC bug report file\\n' > fpcdebug.txt\nexit 1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.boxes.clear();
        CompilerPath = Compiler(c.body);
        CompileSourceFile(10000);
        ASSERT_EQ(BoxTexts(), Words{NotCompiledBox});
        EXPECT_EQ(ui.boxes[0].caption, " Błąd kompilacji!");
    }
}

TEST_F(CompileCommand, CompilerStillRunningAtTheLimitIsStopped)
{
    CompilerPath = Compiler(Hang);
    CompileSourceFile(300);
    EXPECT_EQ(BoxTexts(), Words{NotCompiledBox});
    const std::string pid = ReadWholeFile(CompilerPath + ".pid"), child = ReadWholeFile(CompilerPath + ".child");
    ASSERT_FALSE(pid.empty());
    ASSERT_FALSE(child.empty());
    EXPECT_TRUE(ProcessGone(pid));
    EXPECT_TRUE(ProcessGone(child));
}

TEST_F(CompileCommand, StopButtonEndsTheCompilerWithoutBox)
{
    ui.stopAfterMs = 200;
    CompilerPath = Compiler(Hang);
    CompileSourceFile();
    EXPECT_TRUE(ui.boxes.empty());
    const std::string pid = ReadWholeFile(CompilerPath + ".pid"), child = ReadWholeFile(CompilerPath + ".child");
    ASSERT_FALSE(pid.empty());
    ASSERT_FALSE(child.empty());
    EXPECT_TRUE(ProcessGone(pid));
    EXPECT_TRUE(ProcessGone(child));
}

TEST_F(CompileCommand, MissingCompilerIsReportedThenTheLogWaitRunsOut)
{
    work.Write("fpcdebug.txt", FatalLine + "\n");  // the old log goes all the same
    CompilerPath = tools.File("nosuch/fpc");
    CompileSourceFile();
    ASSERT_EQ(BoxTexts(), (Words{"Nie można odnaleźć pliku: " + CompilerPath, NotCompiledBox}));
    EXPECT_EQ(ui.boxes[0].caption, " Błąd!");
    EXPECT_EQ(ui.boxes[1].caption, " Błąd kompilacji!");
    EXPECT_TRUE(ui.waitedFor.empty());
    EXPECT_FALSE(work.Exists("fpcdebug.txt"));
}

TEST_F(CompileCommand, CompilerThatCannotStartRaisesWithoutBox)
{
    CompilerPath = Compiler(SuccessLog);
    chmod(CompilerPath.c_str(), 0644);
    EXPECT_THROW(CompileSourceFile(), platform::OsError);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ui.waitedFor.empty());
}

TEST_F(CompileCommand, YesToTheQuestionRunsTheProgram)
{
    CompilerPath = Compiler(SuccessLog);
    ui.AnswerBox(toolkit::ResultYes);
    CompileSourceFile();
    // The fake compiler made no program, so the run command says so.
    EXPECT_EQ(BoxTexts(), (Words{RunQuestion, "Nie można odnaleźć pliku: " + CompiledProgramPath()}));
}

} // namespace
