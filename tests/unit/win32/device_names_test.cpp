/*
 * Confirms reserved Windows device names in the dialogs of the new and open commands and expects a
 * refusal each time. Both commands run against one toolkit with a fake editor set up, so a name
 * that slipped through would show as a changed global, a second box or a started program.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/source_files.h"
#include "globals/GlobalVar.h"
#include "support/fake_tool.h"
#include "support/fresh_globals.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "toolkit/file_dialog.h"

namespace {

// Windows opens the device for these names in any folder: the skeleton
// would go nowhere and the editor would get no file, so they are refused.
class WindowsDeviceNames : public FreshWorkFolder {};

TEST_F(WindowsDeviceNames, NewAndOpenRefuseThemWithABox)
{
    TempFolder tools;
    EditorPath = WriteFakeTool(tools, "edit");
    ScriptedToolkit ui;
    toolkit::FileDialog saveDialog{toolkit::FileDialogKind::Save};
    toolkit::FileDialog openDialog{toolkit::FileDialogKind::Open};
    // Neither letter case nor extension matters: "nul.PAS" is as reserved as "CON.pas", and "LPT2"
    // needs no extension.
    for (const std::string& name : std::vector<std::string>{"CON.pas", "nul.PAS", "Aux.txt", "com1.pas", "LPT2"}) {
        SCOPED_TRACE(name);
        for (const bool opening : {false, true}) {
            ui.boxes.clear();
            ui.ConfirmDialog(work.File(name));
            if (opening)
                OpenSourceFile(openDialog);
            else
                NewSourceFile(saveDialog);
            ASSERT_EQ(ui.boxes.size(), 1u) << "no question to start the editor either";
            EXPECT_EQ(ui.boxes[0].text,
                      "Tej nazwy pliku nie można użyć, bo Windows zastrzega ją dla urządzenia: " + work.File(name));
            EXPECT_EQ(ui.boxes[0].caption, " Błąd!");
            EXPECT_EQ(ui.boxes[0].flags, 0x30);
            EXPECT_EQ(SourceFileName, "Start.pas");
            EXPECT_EQ(WorkDir, work.path());
        }
    }
    // Checked once after all ten rounds, since a start in any of them would leave its trace.
    EXPECT_TRUE(NeverStarted(EditorPath, 100));
}

} // namespace
