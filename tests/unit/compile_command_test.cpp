#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/compile.h"
#include "commands/launcher.h"
#include "globals/GlobalVar.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "support/fake_tool.h"
#include "support/fresh_globals.h"
#include "support/process_probe.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

namespace {

using Words = std::vector<std::string>;

// Appends instead of overwriting, so a log left from an earlier run would still show in the
// result.
const ToolStep SuccessLog =
    stand_in::AppendToFile("fpcdebug.txt", "FPC bug report file\n00001000:4 lines compiled, 0.1 sec\n");
const std::string FatalLine = "10000001:Start.pas(2,6) Fatal: Syntax error, \"identifier\" expected but \":\" found";
// What FatalLine becomes: the number in front and the file name go, (2,6) gets its labels, and the
// text after "Fatal:" follows with two blanks.
const std::string FatalBox = "Błąd(wiersz:2,kolumna:6) Komunikat:  Syntax error, \"identifier\" expected but \":\" found";
const std::string NotCompiledBox = "Nie można skompilować: Start.pas";
const std::string RunQuestion = "Kompilacja zakończona sukcesem! Uruchomić program?";
const std::string Separator(1, platform::NativeSeparator());

// std::stoi throws on empty text, so callers assert first that the id was written.
bool ProcessGone(const std::string& idText) { return ProcessEnds(std::stoi(idText)); }

class CompileCommand : public FreshWorkFolder {
protected:
    // A compiler that records how it was started and then takes the steps.
    std::string Compiler(const std::vector<ToolStep>& steps) const { return WriteStandInTool(tools, "fpc", steps); }
    // Writes its own id and that of a helper it starts, then waits for ever.
    std::string HangingCompiler() const
    {
        // The helper is written first because the compiler's steps need its path. Both sleep well
        // past the limit the tests give, so neither ends by itself in that time.
        const std::string helper = WriteStandInTool(
            tools, "helper", {stand_in::WriteProcessId(tools.File("fpc.child")), stand_in::Sleep(30000)});
        return Compiler({stand_in::WriteProcessId(tools.File("fpc.pid")), stand_in::Start(helper),
                         stand_in::Sleep(30000)});
    }
    // The ids once both have written them.
    std::pair<std::string, std::string> HangingIds() const
    {
        // Waiting until the file stops growing keeps a half-written id from being read. The
        // results are not checked here; the tests assert that the ids are not empty.
        WaitForFile(tools.File("fpc.pid"));
        WaitForFile(tools.File("fpc.child"));
        return {tools.Read("fpc.pid"), tools.Read("fpc.child")};
    }
    std::vector<std::string> BoxTexts() const
    {
        // Texts stay in the order shown, so one comparison with Words checks their number, order
        // and wording.
        std::vector<std::string> texts;
        for (const ScriptedToolkit::Box& box : ui.boxes)
            texts.push_back(box.text);
        return texts;
    }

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
        {"-Fu.pas", "." + Separator + "-Fu.pas"},      // no option
        {"@opcje.pas", "." + Separator + "@opcje.pas"}, // no file of options
    };
    // One compiler serves all the cases, so its old record must be forgotten before each run or it
    // could be taken for the new one.
    CompilerPath = Compiler({SuccessLog});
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
        // The list is not cleared between cases, hence the last entry.
        EXPECT_EQ(ui.waitedFor.back(), c.source);
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, RunQuestion);
        EXPECT_EQ(ui.boxes[0].caption, " Kompilacja i uruchomienie programu");
        EXPECT_EQ(ui.boxes[0].flags, toolkit::QuestionBox);
    }
    // The file would exist had a shell seen the third source name and run its $(touch pwned).
    EXPECT_FALSE(work.Exists("pwned"));
}

// The Polish message file goes to the compiler only where its own message
// files are found, and as one more argument after the source name and -vv.
TEST_F(CompileCommand, ThePolishMessageFileIsGivenOnlyWhereTheCompilersFilesAre)
{
    CompilerPath = Compiler({SuccessLog});
    TempFolder user;
    // The converted message file is expected in this folder, not beside the compiler.
    UserFilesDir = user.path();
    CompileSourceFile();
    std::optional<ToolRecord> record = WaitForRecord(CompilerPath, 0);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->arguments, (Words{"Start.pas", "-vv"}));

    tools.MakeFolder("msg");
    tools.Write("msg" + Separator + "errore.msg", "general_i_error=01013_I_Error:\n");
    // B3 and B1 are "ł" and "ą" in code page 28592, ISO 8859-2. The "d" stands in a literal of its
    // own because it would otherwise be read as one more hex digit of the escape.
    tools.Write("msg" + Separator + "errorpli.msg", "# CodePage 28592\ngeneral_i_error=01013_I_B\xB3\xB1" "d:\n");
    ForgetRecord(CompilerPath);
    CompileSourceFile();
    record = WaitForRecord(CompilerPath, 0);
    ASSERT_TRUE(record);
    ASSERT_EQ(record->arguments.size(), 3u);
    EXPECT_EQ(Words(record->arguments.begin(), record->arguments.begin() + 2), (Words{"Start.pas", "-vv"}));
    const std::string file = record->arguments[2].substr(3);
    EXPECT_EQ(record->arguments[2].substr(0, 3), "-Fr");
    EXPECT_EQ(platform::FolderPart(file), user.path());
    // The same two letters in UTF-8, C5 82 and C4 85, show that the file was converted and not
    // just copied.
    EXPECT_NE(ReadWholeFile(file).find("general_i_error=01013_I_B\xC5\x82\xC4\x85" "d:"), std::string::npos);
}

TEST_F(CompileCommand, OldLogIsDeletedBeforeTheCompilerAppendsToIt)
{
    // Were this line still there, the box would show the old error instead of the question.
    work.Write("fpcdebug.txt", FatalLine + "\n");
    CompilerPath = Compiler({SuccessLog});
    CompileSourceFile();
    EXPECT_EQ(BoxTexts(), Words{RunQuestion});
    EXPECT_EQ(work.Read("fpcdebug.txt").find("Fatal"), std::string::npos);
}

TEST_F(CompileCommand, SlowCompilerIsWaitedForAndItsLogReadWhenItEnds)
{
    // The fatal line comes well after the short waits would have given up.
    CompilerPath = Compiler({stand_in::WriteFile("fpcdebug.txt", "FPC bug report file\n"), stand_in::Sleep(1000),
                             stand_in::AppendToFile("fpcdebug.txt", FatalLine + "\n10000001:Fatal: Compilation aborted\n"),
                             stand_in::Sleep(1000), stand_in::Exit(1)});
    // The limit must exceed the two sleeps together. The exit code 1 does not hide the fatal line,
    // and the first fatal line wins over "Compilation aborted".
    CompileSourceFile(10000);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, FatalBox);
    EXPECT_EQ(ui.boxes[0].caption, " Błąd kompilacji!");
    EXPECT_EQ(ui.boxes[0].flags, toolkit::WarningBox);
}

TEST_F(CompileCommand, CompilersThatLeaveNothingToRunAreNotCompiled)
{
    // This log alone, from a compiler that ended well, would count as success; the crash or the
    // exit code makes the difference.
    const ToolStep header = stand_in::WriteFile("fpcdebug.txt", "FPC bug report file\n");
    struct Case { std::string name; std::vector<ToolStep> steps; };
    const std::vector<Case> cases{
        {"never writes a log", {stand_in::Exit(0)}},
        {"crashes after a log without a fatal line", {header, stand_in::Crash()}},
        {"fails without a fatal line", {header, stand_in::Exit(1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.boxes.clear();
        CompilerPath = Compiler(c.steps);
        CompileSourceFile(10000);
        ASSERT_EQ(BoxTexts(), Words{NotCompiledBox});
        EXPECT_EQ(ui.boxes[0].caption, " Błąd kompilacji!");
    }
}

TEST_F(CompileCommand, CompilerStillRunningAtTheLimitIsStopped)
{
    CompilerPath = HangingCompiler();
    // The helper must be gone as well as the compiler, so stopping has to reach the processes the
    // compiler started.
    CompileSourceFile(3000);
    EXPECT_EQ(BoxTexts(), Words{NotCompiledBox});
    const auto [pid, child] = HangingIds();
    ASSERT_FALSE(pid.empty());
    ASSERT_FALSE(child.empty());
    EXPECT_TRUE(ProcessGone(pid));
    EXPECT_TRUE(ProcessGone(child));
}

TEST_F(CompileCommand, StopButtonEndsTheCompilerWithoutBox)
{
    ui.stopAfterMs = 3000; // time for both to write their ids, under Wine too
    CompilerPath = HangingCompiler();
    CompileSourceFile();
    // Stopping is the user's own choice and is not reported, unlike the time limit above.
    EXPECT_TRUE(ui.boxes.empty());
    const auto [pid, child] = HangingIds();
    ASSERT_FALSE(pid.empty());
    ASSERT_FALSE(child.empty());
    EXPECT_TRUE(ProcessGone(pid));
    EXPECT_TRUE(ProcessGone(child));
}

TEST_F(CompileCommand, MissingCompilerIsReportedThenTheLogWaitRunsOut)
{
    work.Write("fpcdebug.txt", FatalLine + "\n");  // the old log goes all the same
    CompilerPath = tools.File("nosuch" + Separator + "fpc");
    CompileSourceFile();
    // The failed start does not end the command: it still looks for a log, finds none and shows
    // the second box. Had the old log stayed, its fatal line would be shown there.
    ASSERT_EQ(BoxTexts(), (Words{"Nie można odnaleźć pliku: " + CompilerPath, NotCompiledBox}));
    EXPECT_EQ(ui.boxes[0].caption, " Błąd!");
    EXPECT_EQ(ui.boxes[1].caption, " Błąd kompilacji!");
    EXPECT_TRUE(ui.waitedFor.empty());
    EXPECT_FALSE(work.Exists("fpcdebug.txt"));
}

TEST_F(CompileCommand, CompilerThatCannotStartRaisesWithoutBox)
{
    // A file that is no program, though it may be run.
    CompilerPath = WriteStandInTool(tools, "fpc");
    // Overwrites the working tool under its real file name. The file exists, so this is an error
    // of the system and not the missing-file box of the test above.
    tools.Write(NativeExecutableName("fpc"), "this is not a program\n");
    EXPECT_THROW(CompileSourceFile(), platform::OsError);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_TRUE(ui.waitedFor.empty());
}

TEST_F(CompileCommand, YesToTheQuestionRunsTheProgram)
{
    CompilerPath = Compiler({SuccessLog});
    // The answer is set beforehand because the question is asked and answered inside
    // CompileSourceFile.
    ui.AnswerBox(toolkit::ResultYes);
    CompileSourceFile();
    // The fake compiler made no program, so the run command says so.
    EXPECT_EQ(BoxTexts(), (Words{RunQuestion, "Nie można odnaleźć pliku: " + CompiledProgramPath()}));
}

} // namespace
