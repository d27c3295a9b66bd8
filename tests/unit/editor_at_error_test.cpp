#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/compile.h"
#include "commands/compile_log.h"
#include "support/native_path.h"
#include "toolkit/file_dialog.h"
#include "unit/editor_at_error_fixture.h"

namespace {

TEST_F(EditorAtError, KnownEditorsGetThePlaceInTheirOwnForm)
{
    struct Case { std::string editor; Words atRowAndColumn, atRowOnly; };
    // Column 0 stands for an unknown column, so the second list holds the row alone. gedit wants
    // the place after the file name, and vim.tiny gets just the row even when the column is known.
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
        const std::string editor = Editor(c.editor);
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
    // The same place in five counts: vim takes the byte, 25; geany the byte from 0, 24; gedit,
    // kate and code the character, 23; nano and emacs the screen column, 30; mousepad the screen
    // column from 0, 29.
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
        EXPECT_EQ(EditWith(Editor(c.editor)), c.arguments);
    }
}

TEST_F(EditorAtError, NamesThatLookLikeOptionsStayProtectedWithThePlace)
{
    const std::string gedit = Editor("gedit");
    const std::string code = Editor("code");
    struct Case { std::string source, editor; Words arguments; };
    // A leading - or + could be read as an option, so those names get a dot and a separator in
    // front. The name with blanks and $( ) stays as it is, since it travels as one argument. For
    // code the place is joined on after the protected name.
    for (const Case& c : std::vector<Case>{
             {"-x.pas", gedit, {Protected("-x.pas"), "+2:6"}},
             {"+2.pas", gedit, {Protected("+2.pas"), "+2:6"}},
             {"Moje zadanie; $(touch pwned).pas", gedit, {"Moje zadanie; $(touch pwned).pas", "+2:6"}},
             {"-x.pas", code, {"--goto", Protected("-x.pas") + ":2:6"}}}) {
        SCOPED_TRACE(c.source);
        // Set first, as ErrorShownAt builds the error's path from WorkDir and this name.
        SourceFileName = c.source;
        ErrorShownAt(2, 6);
        EXPECT_EQ(EditWith(c.editor), c.arguments);
    }
    EXPECT_FALSE(work.Exists("pwned"));
}

TEST_F(EditorAtError, WithoutAShownErrorInThisSourceTheEditorGetsTheFileAlone)
{
    const std::string gedit = Editor("gedit");
    const std::string unknown = Editor("my-editor");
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
        // Earlier cases change both globals; they are restored before ErrorShownAt, which builds
        // its path from them.
        WorkDir = work.path();
        SourceFileName = "Start.pas";
        ErrorShownAt(2, 6);
        c.afterTheError();
        // EditWith does not fit here: it expects the editor to run in work, and the last case
        // changes WorkDir.
        EditorPath = c.editor;
        // gedit serves several cases, so the record of the case before must go or the wait could
        // return it.
        ForgetRecord(c.editor);
        EditSourceFile();
        const std::optional<ToolRecord> record = WaitForRecord(c.editor);
        ASSERT_TRUE(record) << "the editor did not start";
        EXPECT_EQ(record->arguments, Words{SourceFileName});
    }
}


// An error in a unit the source uses: the box names that file, keeping the
// source's own frame, and the editor opens it at the place, where it is in the
// working folder or named with its path; else the source alone.
TEST_F(EditorAtError, AnErrorInAUnitIsShownAndEditedInThatFile)
{
    const std::string gedit = Editor("gedit");
    const std::string unitLine = "  writeln(nieznany);";
    // Two messages: the error at 7,11 in the named file, then a Fatal line with row 10 alone. The
    // box is expected to show the first.
    const std::string log = "FPC bug report file\n10000002:" + std::string("%s") +
                            "(7,11) Error: Identifier not found \"nieznany\"\n"
                            "10000001:%s(10) Fatal: There were 1 errors compiling module, stopping\n";
    struct Case {
        std::string name, named;  // the file as the log names it
        std::string unitFile;     // where it is, from the working folder; empty: nowhere
        Words arguments;
    };
    const std::string sub = work.MakeFolder("zrodla");
    const std::vector<Case> cases{
        {"in the working folder", "helper.pas", "helper.pas", {"helper.pas", "+7:11"}},
        {"named with its path", sub + "helper.pas", "zrodla/helper.pas", {sub + "helper.pas", "+7:11"}},
        {"named from the working folder", "zrodla/helper.pas", "zrodla/helper.pas", {"zrodla/helper.pas", "+7:11"}},
        {"found by the compiler elsewhere", "helper.pas", "", {"Start.pas"}},
        {"the source itself, as fpc names an awkward one", "./Start.pas", "", {"Start.pas", "+7:11"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A unit left by the case before would be found by the case whose unit is in neither
        // folder.
        std::filesystem::remove(Utf8Path(work.File("helper.pas")));
        std::filesystem::remove(Utf8Path(sub + "helper.pas"));
        // The faulty line is row 7 in both files, after three lines and three blank ones here, and
        // after one line and five blank ones in the unit. Two blanks and "writeln(" fill ten
        // columns, so nieznany starts at 11.
        work.Write("Start.pas", "program Start;\r\nuses helper;\r\nbegin\r\n\r\n\r\n\r\n" + unitLine + "\r\nend.\r\n");
        if (!c.unitFile.empty())
            work.Write(c.unitFile, "unit helper;\r\n\r\n\r\n\r\n\r\n\r\n" + unitLine + "\r\nend.\r\n");
        std::string text = log;
        // Each search begins at the start of the text, so a name that held %s itself would keep
        // the loop running for ever.
        for (std::size_t at; (at = text.find("%s")) != std::string::npos;)
            text.replace(at, 2, c.named);
        work.Write("fpcdebug.txt", text);
        ui.boxes.clear();
        EXPECT_EQ(CheckCompileLog(CompilerRun::Ended), OutcomePosition);
        ASSERT_EQ(ui.boxes.size(), 1u);
        // For the source itself the box names no file; a unit is named just as the log has it.
        const std::string named = c.named == "./Start.pas" ? "" : " w pliku " + c.named;
        EXPECT_EQ(ui.boxes[0].text,
                  "Błąd" + named + "(wiersz:7,kolumna:11) Komunikat:  Identifier not found \"nieznany\"");
        EXPECT_EQ(EditWith(gedit), c.arguments);
    }
}

} // namespace
