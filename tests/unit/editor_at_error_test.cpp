#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/editor_arguments.h"
#include "commands/source_files.h"
#include "globals/GlobalVar.h"
#include "support/fake_tool.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "toolkit/file_dialog.h"

using Words = std::vector<std::string>;

namespace {

class EditorAtError : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobalPaths();
        WorkDir = work.path();
        SourceFileName = "Start.pas";
    }
    void TearDown() override { ResetGlobalPaths(); }

    // What the compile leaves after showing the error at row, column.
    void ErrorShownAt(int row, int column)
    {
        ShownCompileError = {WorkDir + SourceFileName, row, column, 874, "Start.pas(2,6) Fatal: Syntax error"};
    }

    // Starts the stand-in editor of that name through the edit command and
    // returns the arguments it was given.
    Words EditWith(const std::string& editor)
    {
        EditorPath = editor;
        ForgetRecord(editor);
        EditSourceFile();
        const std::optional<ToolRecord> record = WaitForRecord(editor);
        if (!record) {
            ADD_FAILURE() << "the editor did not start";
            return {};
        }
        EXPECT_EQ(record->folder, RealFolder(work.path()));
        return record->arguments;
    }

    TempFolder work;
    TempFolder tools;
    // The editors' folder has a name a shell would break up.
    const std::string bin = tools.MakeFolder("my tools; $(touch pwned)");
    ScriptedToolkit ui;
};

TEST_F(EditorAtError, KnownEditorsGetThePlaceInTheirOwnForm)
{
    struct Case { std::string editor; Words atRowAndColumn, atRowOnly; };
    const std::vector<Case> cases{
        {"gedit", {"Start.pas", "+2:6"}, {"Start.pas", "+4"}},
        {"pluma", {"+2", "Start.pas"}, {"+4", "Start.pas"}},
        // Both take the column from 0.
        {"mousepad", {"--line=2", "--column=5", "Start.pas"}, {"--line=4", "Start.pas"}},
        {"geany", {"--line=2", "--column=5", "Start.pas"}, {"--line=4", "Start.pas"}},
        {"kate", {"--line", "2", "--column", "6", "Start.pas"}, {"--line", "4", "Start.pas"}},
        {"kwrite", {"--line", "2", "--column", "6", "Start.pas"}, {"--line", "4", "Start.pas"}},
        {"vim", {"+call cursor(2,6)", "Start.pas"}, {"+4", "Start.pas"}},
        {"gvim", {"+call cursor(2,6)", "Start.pas"}, {"+4", "Start.pas"}},
        {"vim.gtk3", {"+call cursor(2,6)", "Start.pas"}, {"+4", "Start.pas"}},
        {"vim.tiny", {"+2", "Start.pas"}, {"+4", "Start.pas"}},
        {"nano", {"+2,6", "Start.pas"}, {"+4", "Start.pas"}},
        {"emacs", {"+2:6", "Start.pas"}, {"+4", "Start.pas"}},
        {"emacs-nox", {"+2:6", "Start.pas"}, {"+4", "Start.pas"}},
        {"code", {"--goto", "Start.pas:2:6"}, {"--goto", "Start.pas:4"}},
        {"codium", {"--goto", "Start.pas:2:6"}, {"--goto", "Start.pas:4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.editor);
        const std::string editor = WriteFakeTool(tools, "my tools; $(touch pwned)/" + c.editor);
        ErrorShownAt(2, 6);
        EXPECT_EQ(EditWith(editor), c.atRowAndColumn);
        ErrorShownAt(4, 0);
        EXPECT_EQ(EditWith(editor), c.atRowOnly);
    }
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_FALSE(work.Exists("pwned"));
}

// Read from the source itself: each editor's column for the compiler's byte 25
// of "\tbegin writeln('żó'); y := 1 end." (character 23, screen column 30).
TEST_F(EditorAtError, EachEditorGetsTheColumnInItsOwnCount)
{
    work.Write("Start.pas", "program Start;\r\nvar x: integer;\r\n\tbegin writeln('\xC5\xBC\xC3\xB3'); y := 1 end.\r\n");
    struct Case { std::string editor; Words arguments; };
    for (const Case& c : std::vector<Case>{
             {"gedit", {"Start.pas", "+3:23"}},
             {"mousepad", {"--line=3", "--column=29", "Start.pas"}},
             {"geany", {"--line=3", "--column=24", "Start.pas"}},
             {"kate", {"--line", "3", "--column", "23", "Start.pas"}},
             {"vim", {"+call cursor(3,25)", "Start.pas"}},
             {"nano", {"+3,30", "Start.pas"}},
             {"emacs", {"+3:30", "Start.pas"}},
             {"code", {"--goto", "Start.pas:3:23"}}}) {
        SCOPED_TRACE(c.editor);
        ErrorShownAt(3, 25);
        EXPECT_EQ(EditWith(WriteFakeTool(tools, "my tools; $(touch pwned)/" + c.editor)), c.arguments);
    }
}

TEST_F(EditorAtError, ALinkIsKnownByTheEditorItLeadsTo)
{
    const std::string nano = WriteFakeTool(tools, "my tools; $(touch pwned)/nano");
    std::filesystem::create_symlink(nano, bin + "editor");
    std::filesystem::create_symlink(bin + "editor", bin + "edytor");
    ErrorShownAt(2, 6);
    // The stand-in records under the name it was started by: the link's.
    EXPECT_EQ(EditWith(bin + "edytor"), (Words{"+2,6", "Start.pas"}));
    // A known name is taken as it is, wherever it leads.
    std::filesystem::create_symlink(nano, bin + "gedit");
    EXPECT_EQ(EditWith(bin + "gedit"), (Words{"Start.pas", "+2:6"}));
}

TEST_F(EditorAtError, NamesThatLookLikeOptionsStayProtectedWithThePlace)
{
    const std::string gedit = WriteFakeTool(tools, "my tools; $(touch pwned)/gedit");
    const std::string code = WriteFakeTool(tools, "my tools; $(touch pwned)/code");
    struct Case { std::string source, editor; Words arguments; };
    for (const Case& c : std::vector<Case>{
             {"-x.pas", gedit, {"./-x.pas", "+2:6"}},
             {"+2.pas", gedit, {"./+2.pas", "+2:6"}},
             {"Moje zadanie; $(touch pwned).pas", gedit, {"Moje zadanie; $(touch pwned).pas", "+2:6"}},
             {"-x.pas", code, {"--goto", "./-x.pas:2:6"}}}) {
        SCOPED_TRACE(c.source);
        SourceFileName = c.source;
        ErrorShownAt(2, 6);
        EXPECT_EQ(EditWith(c.editor), c.arguments);
    }
    EXPECT_FALSE(work.Exists("pwned"));
}

TEST_F(EditorAtError, WithoutAShownErrorInThisSourceTheEditorGetsTheFileAlone)
{
    const std::string gedit = WriteFakeTool(tools, "my tools; $(touch pwned)/gedit");
    const std::string unknown = WriteFakeTool(tools, "my tools; $(touch pwned)/my-editor");
    toolkit::FileDialog saveDialog{toolkit::FileDialogKind::Save};
    toolkit::FileDialog openDialog{toolkit::FileDialogKind::Open};
    struct Case {
        std::string name, editor;
        std::function<void()> afterTheError;
    };
    const std::vector<Case> cases{
        {"editor not in the table", unknown, [] {}},
        {"no error shown", gedit, [] { ShownCompileError = {}; }},
        {"error without a position", gedit, [] { ShownCompileError.row = 0; }},
        {"a new file", gedit,
         [&] {
             ui.ConfirmDialog(work.File("Nowy.pas"));
             NewSourceFile(saveDialog);
         }},
        {"the same file opened again", gedit,
         [&] {
             ui.ConfirmDialog(work.File("Start.pas"));
             ui.AnswerBox(toolkit::ResultNo);
             OpenSourceFile(openDialog);
         }},
        {"another source named since", gedit, [] { SourceFileName = "Inny.pas"; }},
        {"another folder since", gedit, [&] { WorkDir = tools.path(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WorkDir = work.path();
        SourceFileName = "Start.pas";
        ErrorShownAt(2, 6);
        c.afterTheError();
        EditorPath = c.editor;
        ForgetRecord(c.editor);
        EditSourceFile();
        const std::optional<ToolRecord> record = WaitForRecord(c.editor);
        ASSERT_TRUE(record) << "the editor did not start";
        EXPECT_EQ(record->arguments, Words{SourceFileName});
    }
}

} // namespace
