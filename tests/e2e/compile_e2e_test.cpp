#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/compile.h"
#include "commands/launcher.h"
#include "e2e/fpc_work_folder.h"
#include "globals/GlobalVar.h"
#include "platform/system.h"
#include "support/fake_tool.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

namespace {

using Words = std::vector<std::string>;

using CompileWithFpc = FpcWorkFolder;

// fpc names the program after the source without its extension: for a
// source without one, that is the source itself, which it would overwrite.
TEST_F(CompileWithFpc, ASourceThatItsProgramWouldReplaceIsNotCompiled)
{
    const std::string source = "program zadanie;\r\nbegin\r\n  writeln('Witaj');\r\nend.\r\n";
    for (const std::string& name : std::vector<std::string>{"zadanie", "moje zadanie"}) {
        SCOPED_TRACE(name);
        ScriptedToolkit ui;
        work.Write(name, source);
        work.Write("fpcdebug.txt", "old log\r\n");
        SourceFileName = name;
        CompileSourceFile();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Nie można skompilować pliku " + name +
                                        ": program wynikowy otrzymałby tę samą nazwę i zastąpiłby plik źródłowy. "
                                        "Nadaj plikowi rozszerzenie .pas.");
        EXPECT_EQ(ui.boxes[0].caption, " Błąd kompilacji!");
        EXPECT_EQ(ui.boxes[0].flags, toolkit::WarningBox);
        EXPECT_TRUE(ui.waitedFor.empty()) << "a compiler was started";
        EXPECT_EQ(work.Read(name), source);
        EXPECT_EQ(work.Read("fpcdebug.txt"), "old log\r\n") << "nothing was touched";
    }
    // The same text with an extension compiles as ever.
    ScriptedToolkit ui;
    work.Write("zadanie.pas", source);
    SourceFileName = "zadanie.pas";
    CompileSourceFile();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, RunQuestion);
    EXPECT_EQ(work.Read("zadanie.pas"), source);
}

TEST_F(CompileWithFpc, FirstErrorOrTheRunQuestion)
{
    struct Case { std::string name, source, text, caption; int flags; };
    const std::vector<Case> cases{
        {"skeleton of a new file", "program Start;\r\nvar  : ;\r\nbegin\r\n\r\nend.\r\n",
         "Błąd(wiersz:2,kolumna:6) Komunikat:  Syntax error, \"identifier\" expected but \":\" found",
         " Błąd kompilacji!", toolkit::WarningBox},
        {"undeclared identifier", "program Start;\r\nbegin\r\n  x := 1;\r\nend.\r\n",
         "Błąd(wiersz:3,kolumna:3) Komunikat:  Identifier not found \"x\"", " Błąd kompilacji!", toolkit::WarningBox},
        {"good program", "program Start;\r\nbegin\r\n  writeln('Witaj');\r\nend.\r\n", RunQuestion,
         " Kompilacja i uruchomienie programu", toolkit::QuestionBox},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedToolkit ui;
        work.Write("Start.pas", c.source);
        CompileSourceFile();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, c.text);
        EXPECT_EQ(ui.boxes[0].caption, c.caption);
        EXPECT_EQ(ui.boxes[0].flags, c.flags);
        // Each compile leaves a fresh log for the report window.
        EXPECT_EQ(work.Read("fpcdebug.txt").rfind("FPC bug report file", 0), 0u);
    }
}

// The kinds' words in the source's name or in a message of another kind do
// not make a good program fail.
TEST_F(CompileWithFpc, OnlyTheCompilersFatalOrErrorMessageFailsACompile)
{
    struct Case { std::string name, source; };
    const std::vector<Case> cases{
        {"Fatal.pas", "program Zadanie;\r\nbegin\r\n  writeln('Witaj');\r\nend.\r\n"},
        {"Error Fatal.pas", "program Zadanie;\r\nbegin\r\nend.\r\n"},
        {"Start.pas", "program Start;\r\nprocedure P;\r\nvar Fatality: integer;\r\nbegin\r\nend;\r\n"
                      "begin\r\n  P;\r\nend.\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedToolkit ui;
        work.Write(c.name, c.source);
        SourceFileName = c.name;
        CompileSourceFile();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, RunQuestion);
    }
}

// The fake terminal must be the one found, but x-terminal-emulator and the
// like would come before xterm on the usual PATH, and fpc needs that PATH to
// find its linker. So PATH holds only the fake terminal once the question comes.
class TerminalOnlyAtTheQuestion : public ScriptedToolkit {
public:
    explicit TerminalOnlyAtTheQuestion(std::string folder) : folder_(std::move(folder)) {}
    int MessageBox(const std::string& text, const std::string& caption, int flags) override
    {
        if (flags == toolkit::QuestionBox)
            setenv("PATH", folder_.c_str(), 1);
        return ScriptedToolkit::MessageBox(text, caption, flags);
    }

private:
    std::string folder_;
};

TEST_F(CompileWithFpc, YesRunsTheCompiledProgramInATerminal)
{
    const ScopedVariable path("PATH", platform::EnvironmentVariable("PATH"));
    const ScopedVariable terminal("TERMINAL", std::nullopt);
    TempFolder bin;
    // Records how it was asked to run the program, then runs it without a window.
    const std::string xterm = WriteFakeTool(bin, "xterm", XtermRunsItsCommand +
                                                             "\"$@\" > \"$0.output\" 2>&1 < /dev/null\n"
                                                             "echo ended > \"$0.ended\"\n");
    work.Write("Start.pas", "program Start;\r\nbegin\r\n  writeln('Witaj, Durvan');\r\nend.\r\n");
    TerminalOnlyAtTheQuestion ui(bin.path());
    ui.AnswerBox(toolkit::ResultYes);

    CompileSourceFile();

    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, RunQuestion);
    const std::optional<ToolRecord> record = WaitForRecord(xterm);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->folder, RealFolder(work.path()));
    ASSERT_EQ(record->arguments.size(), 14u);
    EXPECT_EQ(Words(record->arguments.begin(), record->arguments.begin() + 10),
              (Words{"-fa", "Monospace", "-fs", "11", "-sb", "-T", "Start", "-e", "/bin/sh", "-c"}));
    EXPECT_EQ(Words(record->arguments.begin() + 11, record->arguments.end()),
              (Words{"durvan-run", work.path(), work.File("Start")}));
    ASSERT_TRUE(WaitForFile(xterm + ".ended"));
    const std::string output = ReadWholeFile(xterm + ".output");
    EXPECT_NE(output.find("Witaj, Durvan\n"), std::string::npos) << output;
    EXPECT_NE(output.find("kodem 0."), std::string::npos) << output;
}

} // namespace
