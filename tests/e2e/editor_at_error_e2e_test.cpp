#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/compile.h"
#include "commands/source_files.h"
#include "e2e/fpc_work_folder.h"
#include "globals/GlobalVar.h"
#include "support/fake_tool.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "toolkit/file_dialog.h"

namespace {

using Words = std::vector<std::string>;

class EditorAtErrorWithFpc : public FpcWorkFolder {
protected:
    TempFolder tools;
    ScriptedToolkit ui;
};

// The skeleton of a new file fails at row 2, column 6; the editor goes there
// until a compile succeeds.
TEST_F(EditorAtErrorWithFpc, TheSkeletonsErrorOpensTheEditorThereUntilTheSourceCompiles)
{
    EditorPath = WriteFakeTool(tools, "gedit");
    const auto edit = [] {
        ForgetRecord(EditorPath);
        EditSourceFile();
        const std::optional<ToolRecord> record = WaitForRecord(EditorPath);
        return record ? record->arguments : Words{"(the editor did not start)"};
    };

    toolkit::FileDialog saveDialog{toolkit::FileDialogKind::Save};
    ui.ConfirmDialog(work.File("Start.pas"));
    NewSourceFile(saveDialog);
    CompileSourceFile();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text.rfind("Błąd(wiersz:2,kolumna:6)", 0), 0u) << ui.boxes[0].text;
    EXPECT_EQ(edit(), (Words{"Start.pas", "+2:6"}));
    EXPECT_EQ(edit(), (Words{"Start.pas", "+2:6"})) << "the place lasts until something changes";

    work.Write("Start.pas", "program Start;\r\nvar  a: integer;\r\nbegin\r\n  a := 1;\r\nend.\r\n");
    ui.AnswerBox(toolkit::ResultNo);
    CompileSourceFile();
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, RunQuestion);
    EXPECT_EQ(edit(), Words{"Start.pas"});
}

// fpc counts the column in bytes, a tab as one; mousepad counts screen
// columns from 0, so a tab and two Polish letters before the error move it.
TEST_F(EditorAtErrorWithFpc, TheColumnFollowsTheEditorsCountOnALineWithPolishLettersAndATab)
{
    EditorPath = WriteFakeTool(tools, "mousepad");
    work.Write("Start.pas", "program Start;\r\nvar x: integer;\r\n\tbegin writeln('\xC5\xBC\xC3\xB3'); y := 1 end.\r\n");
    CompileSourceFile();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text.rfind("Błąd(wiersz:3,kolumna:25)", 0), 0u) << ui.boxes[0].text;
    EditSourceFile();
    const std::optional<ToolRecord> record = WaitForRecord(EditorPath);
    ASSERT_TRUE(record) << "the editor did not start";
    EXPECT_EQ(record->arguments, (Words{"--line=3", "--column=29", "Start.pas"}));
}


// Start.pas uses a unit whose line 7 fails: the box names the unit, and the
// editor opens the unit there, not the source.
TEST_F(EditorAtErrorWithFpc, AnErrorInAUnitOpensTheUnitThere)
{
    EditorPath = WriteFakeTool(tools, "gedit");
    work.Write("Start.pas", "program Start;\r\nuses helper;\r\nbegin\r\n  Hello;\r\nend.\r\n");
    work.Write("helper.pas", "unit helper;\r\ninterface\r\nprocedure Hello;\r\nimplementation\r\nprocedure Hello;\r\n"
                             "begin\r\n  writeln(nieznany);\r\nend;\r\nend.\r\n");
    CompileSourceFile();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text,
              "Błąd w pliku helper.pas(wiersz:7,kolumna:11) Komunikat:  Identifier not found \"nieznany\"");
    EditSourceFile();
    const std::optional<ToolRecord> record = WaitForRecord(EditorPath);
    ASSERT_TRUE(record) << "the editor did not start";
    EXPECT_EQ(record->arguments, (Words{"helper.pas", "+7:11"}));
}

} // namespace
