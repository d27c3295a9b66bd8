#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/launcher.h"
#include "commands/source_files.h"
#include "commands/tool_location.h"
#include "globals/GlobalVar.h"
#include "platform/paths.h"
#include "support/environment.h"
#include "support/fake_tool.h"
#include "support/native_path.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "unit/launcher_fixture.h"

using platform::PathStyle;

namespace {

const std::string Separator(1, platform::NativeSeparator());

TEST_F(Launcher, EachCommandGivesItsProgramExactlyItsArgumentsInTheWorkFolder)
{
    // The fixture has already made this folder, so the tool can be written straight into it. The
    // quotes and the blank in the tool's own name must survive the start too.
    const std::string editor = WriteFakeTool(tools, "my tools; $(touch pwned)" + Separator + "edit 'it'");
    const std::string reader = WriteFakeTool(tools, "my tools; $(touch pwned)" + Separator + "read it");
    struct Case {
        std::string name;
        std::function<void()> setUp;
        std::function<void()> command;
        std::string tool;
        Words arguments;
    };
    // File names starting with - or + get the current folder in front, so that the editor cannot
    // take them for options or commands. An unset document path gives no argument at all, not an
    // empty one.
    const std::vector<Case> cases{
        {"edit", [] { SourceFileName = "Start.pas"; }, EditSourceFile, editor, {"Start.pas"}},
        {"edit, name with blanks and shell characters", [] { SourceFileName = Hostile + ".pas"; }, EditSourceFile,
         editor, {Hostile + ".pas"}},
        {"edit, name that looks like an option", [] { SourceFileName = "-c.pas"; }, EditSourceFile, editor,
         {"." + Separator + "-c.pas"}},
        {"edit, name that looks like an editor command", [] { SourceFileName = "+q.pas"; }, EditSourceFile, editor,
         {"." + Separator + "+q.pas"}},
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
        // Several cases share one tool, so its last record must go before the command runs, or the
        // wait could return the previous case's arguments.
        ForgetRecord(c.tool);
        c.setUp();
        c.command();
        const std::optional<ToolRecord> record = WaitForRecord(c.tool);
        ASSERT_TRUE(record) << "the program did not start";
        EXPECT_EQ(record->arguments, c.arguments);
        EXPECT_EQ(record->folder, RealFolder(work.path()));
        EXPECT_TRUE(ui.boxes.empty());
    }
    // The tools run in the work folder, so a shell expanding one of the touch commands in these
    // names would leave its file there.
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
    // The message ends with the path exactly as configured, which leaves nothing after the colon
    // when it is empty. A folder at the reader's path counts as not found although it exists.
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
        // The failure has to end in a box, not in an exception that leaves the command.
        EXPECT_NO_THROW(c.command());
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, c.text);
        EXPECT_EQ(ui.boxes[0].caption, " Błąd!");
        EXPECT_EQ(ui.boxes[0].flags, toolkit::WarningBox);
    }
}

// The run command looks for the program before it opens anything: not even the
// terminal that would run it on POSIX is started.
TEST_F(Launcher, NothingCompiledYetNamesTheExpectedProgram)
{
    TempFolder terminals;
    const ScopedVariable path{"PATH", terminals.path()};
    const ScopedVariable terminal{"TERMINAL", std::nullopt};
    const std::string xterm = WriteStandInTool(terminals, "xterm");
    SourceFileName = "Zadanie.pas";
    EXPECT_NO_THROW(RunProgram());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Nie można odnaleźć pliku: " + work.File(NativeExecutableName("Zadanie")));
    EXPECT_EQ(ui.boxes[0].caption, " Błąd!");
    EXPECT_EQ(ui.boxes[0].flags, toolkit::WarningBox);
    EXPECT_TRUE(NeverStarted(xterm));
}

TEST(CompiledProgram, NameFollowsWhatTheCompilerWrites)
{
    struct Case { std::string source; PathStyle style; std::string program; };
    // Only the last extension is removed, whatever its case: a.b.pas gives a.b.exe on Windows and
    // a.b on POSIX. A source without an extension still gets .exe on Windows.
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

} // namespace
