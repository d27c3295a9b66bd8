#include <chrono>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "commands/compile.h"
#include "commands/launcher.h"
#include "e2e/fault_support.h"
#include "globals/GlobalVar.h"
#include "support/fake_tool.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

namespace {

const std::string GoodProgram = "program Start;\r\nbegin\r\n  writeln('Witaj');\r\nend.\r\n";
const std::string BrokenProgram = "program Start;\r\nbegin\r\n  writeln(x);\r\nend.\r\n";
const std::string StaleQuestion = "Program Start jest starszy niż plik źródłowy Start.pas. Uruchomić mimo to?";

class StaleProgramWithFpc : public FpcWorkFolder {
protected:
    // Moves the source's last write by seconds against the program's.
    void SourceWrittenAfterProgram(int seconds)
    {
        namespace fs = std::filesystem;
        fs::last_write_time(work.File("Start.pas"),
                            fs::last_write_time(work.File("Start")) + std::chrono::seconds(seconds));
    }
    void Compile(const std::string& source)
    {
        work.Write("Start.pas", source);
        ScriptedToolkit ui;
        CompileSourceFile();
    }
    // Runs the program the way "Uruchom" does, answering a question with answer.
    ScriptedToolkit::Box RunAnswering(int answer)
    {
        ScriptedToolkit ui;
        ui.AnswerBox(answer);
        ForgetRecord(xterm);
        WithOnlyOnPath(terminals.path(), RunProgram);
        return ui.boxes.empty() ? ScriptedToolkit::Box{} : ui.boxes[0];
    }

    TempFolder terminals;
    const std::string xterm = WriteFakeTerminal(terminals);
};

TEST_F(StaleProgramWithFpc, AProgramOlderThanItsSourceOrFromAFailedCompileIsRunOnlyWhenTheUserSaysSo)
{
    Compile(GoodProgram);
    ASSERT_TRUE(work.Exists("Start"));
    // Fresh from the compile: run at once.
    EXPECT_EQ(RunAnswering(toolkit::ResultNo).text, "");
    EXPECT_TRUE(WaitForRecord(xterm));

    // The source saved since.
    SourceWrittenAfterProgram(10);
    ScriptedToolkit::Box box = RunAnswering(toolkit::ResultNo);
    EXPECT_EQ(box.text, StaleQuestion);
    EXPECT_EQ(box.caption, " Uruchomienie programu");
    EXPECT_EQ(box.flags, toolkit::QuestionBox);
    EXPECT_TRUE(NeverStarted(xterm, 200));
    EXPECT_EQ(RunAnswering(toolkit::ResultYes).text, StaleQuestion);
    EXPECT_TRUE(WaitForRecord(xterm));

    // The last compile failed, though the clock says the program is newer.
    Compile(BrokenProgram);
    SourceWrittenAfterProgram(-10);
    EXPECT_EQ(RunAnswering(toolkit::ResultNo).text, StaleQuestion);
    EXPECT_TRUE(NeverStarted(xterm, 200));

    // A good compile again: no question.
    Compile(GoodProgram);
    EXPECT_EQ(RunAnswering(toolkit::ResultNo).text, "");
    EXPECT_TRUE(WaitForRecord(xterm));
}

} // namespace
