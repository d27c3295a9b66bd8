#include <cerrno>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>

#include "commands/launcher.h"
#include "commands/source_files.h"
#include "commands/tool_location.h"
#include "globals/GlobalVar.h"
#include "platform/errors.h"
#include "support/fake_tool.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

using Words = std::vector<std::string>;
using platform::PathStyle;

namespace {

// Names that a shell would split, expand or run; every one must arrive whole.
const std::string Hostile = "a b; $(touch pwned) `touch pwned` 'q\" |x\n&y";

class Launcher : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobalPaths();
        WorkDir = work.path();
    }
    void TearDown() override { ResetGlobalPaths(); }

    bool SomethingRanInTheWorkFolder() const { return work.Exists("pwned"); }

    TempFolder work;
    TempFolder tools;
    // The tools' own folder has a name a shell would break up too.
    const std::string toolFolder = tools.MakeFolder("my tools; $(touch pwned)");
    ScriptedToolkit ui;
};

TEST_F(Launcher, EachCommandGivesItsProgramExactlyItsArgumentsInTheWorkFolder)
{
    const std::string editor = WriteFakeTool(tools, "my tools; $(touch pwned)/edit 'it'");
    const std::string reader = WriteFakeTool(tools, "my tools; $(touch pwned)/read it");
    struct Case {
        std::string name;
        std::function<void()> setUp;
        std::function<void()> command;
        std::string tool;
        Words arguments;
    };
    const std::vector<Case> cases{
        {"edit", [] { SourceFileName = "Start.pas"; }, EditSourceFile, editor, {"Start.pas"}},
        {"edit, name with blanks and shell characters", [] { SourceFileName = Hostile + ".pas"; }, EditSourceFile,
         editor, {Hostile + ".pas"}},
        {"edit, name that looks like an option", [] { SourceFileName = "-c.pas"; }, EditSourceFile, editor,
         {"./-c.pas"}},
        {"edit, name that looks like an editor command", [] { SourceFileName = "+q.pas"; }, EditSourceFile, editor,
         {"./+q.pas"}},
        {"library description", [] { LibraryDocPath = "/usr/share/doc/fpc/rtl.pdf"; },
         [] { OpenReferenceDocument(ReferenceDocument::Library); }, reader, {"/usr/share/doc/fpc/rtl.pdf"}},
        {"language description", [] { LanguageDocPath = "/docs/" + Hostile + ".pdf"; },
         [] { OpenReferenceDocument(ReferenceDocument::Language); }, reader, {"/docs/" + Hostile + ".pdf"}},
        {"compiler description", [] { CompilerDocPath = "/docs/Opis kompilatora.pdf"; },
         [] { OpenReferenceDocument(ReferenceDocument::Compiler); }, reader, {"/docs/Opis kompilatora.pdf"}},
        {"document never located", [] { LibraryDocPath.clear(); },
         [] { OpenReferenceDocument(ReferenceDocument::Library); }, reader, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EditorPath = editor;
        HelpReaderPath = reader;
        ForgetRecord(c.tool);
        c.setUp();
        c.command();
        const std::optional<ToolRecord> record = WaitForRecord(c.tool);
        ASSERT_TRUE(record) << "the program did not start";
        EXPECT_EQ(record->arguments, c.arguments);
        EXPECT_EQ(record->folder, RealFolder(work.path()));
        EXPECT_TRUE(ui.boxes.empty());
    }
    EXPECT_FALSE(SomethingRanInTheWorkFolder());
}

TEST_F(Launcher, MissingProgramIsReportedAndNothingStarts)
{
    const std::string folderAsTool = tools.MakeFolder("reader");
    struct Case {
        std::string name;
        std::function<void()> command;
        std::string text;
    };
    const std::vector<Case> cases{
        {"editor never located", [] { EditorPath.clear(); EditSourceFile(); }, "Nie można odnaleźć pliku: "},
        {"editor moved away", [this] { EditorPath = tools.File("gone/edit"); EditSourceFile(); },
         "Nie można odnaleźć pliku: " + tools.File("gone/edit")},
        {"reader never located", [] { HelpReaderPath.clear(); OpenReferenceDocument(ReferenceDocument::Library); },
         "Nie można odnaleźć pliku: "},
        {"reader path names a folder",
         [&] { HelpReaderPath = folderAsTool; OpenReferenceDocument(ReferenceDocument::Compiler); },
         "Nie można odnaleźć pliku: " + folderAsTool},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.boxes.clear();
        EXPECT_NO_THROW(c.command());
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, c.text);
        EXPECT_EQ(ui.boxes[0].caption, " Błąd!");
        EXPECT_EQ(ui.boxes[0].flags, toolkit::WarningBox);
    }
}

TEST_F(Launcher, RefusalToStartRaisesTheSystemError)
{
    const std::string notExecutable = tools.File("plain");
    tools.Write("plain", "#!/bin/sh\n" + FakeToolBody());
    const std::string badFormat = tools.File("garbage");
    tools.Write("garbage", "this is not a program\n");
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

TEST(CompiledProgram, NameFollowsWhatTheCompilerWrites)
{
    struct Case { std::string source; PathStyle style; std::string program; };
    for (const Case& c : std::vector<Case>{
             {"Start.pas", PathStyle::Windows, "Start.exe"},
             {"Start", PathStyle::Windows, "Start.exe"},
             {"a.b.pas", PathStyle::Windows, "a.b.exe"},
             {"Start.pas", PathStyle::Posix, "Start"},
             {"Start", PathStyle::Posix, "Start"},
             {"a.b.pas", PathStyle::Posix, "a.b"},
             {"Start.PAS", PathStyle::Posix, "Start"},
             {"Moje zadanie.pp", PathStyle::Posix, "Moje zadanie"}})
        EXPECT_EQ(CompiledProgramName(c.source, c.style), c.program) << c.source;
}

// The run command needs a terminal; the test's own xterm comes first on PATH
// and, like xterm, runs the command that follows its options and "-e", with
// no input, so that the wrapper does not wait for Enter.
class RunCommand : public Launcher {
protected:
    TempFolder terminals;
    ScopedVariable terminal{"TERMINAL", std::nullopt};
    ScopedVariable path{"PATH", terminals.path()};
    const std::string xterm = WriteFakeTool(terminals, "xterm", XtermRunsItsCommand + "exec \"$@\" < /dev/null\n");
};

TEST_F(RunCommand, ProgramRunsInATerminalInTheWorkFolderWithoutArguments)
{
    work.MakeFolder(Hostile);
    struct Case { std::string folder, source, program; };
    for (const Case& c : std::vector<Case>{{"", "Start.pas", "Start"},
                                           {Hostile + "/", Hostile + ".pas", Hostile},
                                           {Hostile + "/", "-n.pas", "-n"}}) {
        SCOPED_TRACE(c.source);
        WorkDir = work.File(c.folder);
        SourceFileName = c.source;
        const std::string program = WriteFakeTool(work, c.folder + c.program);
        ForgetRecord(xterm);
        RunProgram();
        const std::optional<ToolRecord> terminalRecord = WaitForRecord(xterm);
        ASSERT_TRUE(terminalRecord) << "no terminal started";
        ASSERT_GE(terminalRecord->arguments.size(), 3u);
        EXPECT_EQ(Words(terminalRecord->arguments.begin(), terminalRecord->arguments.begin() + 5),
                  (Words{"-fa", "Monospace", "-fs", "11", "-e"}));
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

TEST_F(RunCommand, WorkFolderGainsItsSeparatorForGood)
{
    WorkDir = work.path().substr(0, work.path().size() - 1);
    const std::string program = WriteFakeTool(work, "Start");
    RunProgram();
    EXPECT_EQ(WorkDir, work.path());
    ASSERT_TRUE(WaitForRecord(program));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(RunCommand, NothingCompiledYetNamesTheExpectedProgram)
{
    SourceFileName = "Zadanie.pas";
    EXPECT_NO_THROW(RunProgram());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Nie można odnaleźć pliku: " + work.File("Zadanie"));
    EXPECT_EQ(ui.boxes[0].caption, " Błąd!");
    EXPECT_EQ(ui.boxes[0].flags, toolkit::WarningBox);
    EXPECT_TRUE(NeverStarted(xterm));
}

TEST_F(RunCommand, ProgramThatMayNotRunIsRefusedBeforeAnyTerminal)
{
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

TEST_F(RunCommand, NoTerminalAnywhereIsReportedAndNothingStarts)
{
    TempFolder empty;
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
