/*
 * Runs LocateTool for the six kinds of tool against a scripted dialog and checks what ends up in
 * the global paths, the status bar and the message boxes. Each round queues an answer with
 * ConfirmDialog or CancelDialog, then makes the call that uses it up. The open dialog belongs to
 * the fixture and is handed to each call in a test, so what one call leaves in it is there for the
 * next. The last test follows that carried state into OpenSourceFile.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/source_files.h"
#include "commands/tool_location.h"
#include "globals/GlobalVar.h"
#include "support/fresh_globals.h"
#include "support/native_path.h"
#include "support/scripted_toolkit.h"
#include "toolkit/file_dialog.h"
#include "unit/tool_location_fixture.h"

using platform::PathStyle;

namespace {

// The name and folder come from the path stored for the tool, cut after its last separator:
// "C:\\Tools\\notepad++.exe" gives "C:\\Tools\\" and "notepad++.exe". A drive colon separates too,
// so "D:rtl.pdf" gives "D:" and "rtl.pdf", and an empty path leaves both empty. The help reader
// differs: it takes its folder from the path but starts with the name "*.exe".
TEST_F(ToolLocation, WindowsBuildKeepsTheOriginalDialogTexts)
{
    struct Case { LocatedTool tool; std::string path; Settings settings; };
    const std::vector<Case> cases{
        {LocatedTool::Editor, "C:\\Tools\\notepad++.exe",
         {"Poszukiwanie edytora tekstu", "Edytory  (*.EXE)|*.EXE", ".EXE", "notepad++.exe", "C:\\Tools\\"}},
        {LocatedTool::Compiler, "C:\\FPC\\bin\\fpc.exe",
         {"Poszukiwanie kompilatora Pascala", "Kompilatory  (*.EXE)|*.EXE", ".EXE", "fpc.exe", "C:\\FPC\\bin\\"}},
        {LocatedTool::HelpReader, "C:\\Acrobat\\AcroRd32.exe",
         {"Program wyswietlający pliki pomocy",
          "Pdf reader (Acrobat Reader)|AcroRd32.exe|Hlp reader (Windows help)|HH.exe|Inne programy|*.exe", ".exe",
          "*.exe", "C:\\Acrobat\\"}},
        {LocatedTool::LibraryDoc, "D:rtl.pdf",
         {"Poszukiwanie opisu bibliotek Pascala", DocumentFilter, ".pdf", "rtl.pdf", "D:"}},
        {LocatedTool::LanguageDoc, "",
         {"Poszukiwanie opisu języka Pascal", DocumentFilter, ".pdf", "", ""}},
        {LocatedTool::CompilerDoc, "C:\\Doc\\user.pdf",
         {"Poszukiwanie opisu kompilatora", DocumentFilter, ".pdf", "user.pdf", "C:\\Doc\\"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.title);
        LocatedPath(c.tool) = c.path;
        EXPECT_EQ(As(LocationSettings(c.tool, PathStyle::Windows)), c.settings);
    }
}

TEST_F(ToolLocation, ConfirmedPathIsStoredAsChosenAndOnlyToolsRefreshTheStatusBar)
{
    struct Case { LocatedTool tool; bool refreshes; };
    for (const Case& c : std::vector<Case>{{LocatedTool::Editor, true},
                                           {LocatedTool::Compiler, true},
                                           {LocatedTool::HelpReader, false},
                                           {LocatedTool::LibraryDoc, false},
                                           {LocatedTool::LanguageDoc, false},
                                           {LocatedTool::CompilerDoc, false}}) {
        SCOPED_TRACE(static_cast<int>(c.tool));
        ResetGlobalPaths();
        ui.statusUpdates = 0;
        // Not tested for existence or kind: the path is taken as it comes.
        const std::string chosen = "/nowhere/my tool.v2.pdf";
        ui.ConfirmDialog(chosen);
        LocateTool(c.tool, openDialog);
        EXPECT_EQ(LocatedPath(c.tool), chosen);
        EXPECT_EQ(ui.statusUpdates, c.refreshes ? 1 : 0);

        LocatedPath(c.tool) = "/old/path";
        // The counter adds up over calls, so it goes back to zero here for the cancelled run to be
        // counted by itself.
        ui.statusUpdates = 0;
        ui.CancelDialog();
        LocateTool(c.tool, openDialog);
        EXPECT_EQ(LocatedPath(c.tool), "/old/path");
        EXPECT_EQ(ui.statusUpdates, c.refreshes ? 1 : 0) << "refreshed after a cancel too";
    }
    // The boxes are not cleared inside the loop, so this covers the confirmed and the cancelled
    // run of all six tools.
    EXPECT_TRUE(ui.boxes.empty());
}

// A folder named with a line end would move every later line of the
// configuration file down; such a path is refused where it is chosen.
TEST_F(ToolLocation, APathTheConfigurationCannotHoldIsRefusedWithABox)
{
    for (const std::string& bad : std::vector<std::string>{"\n", "\r", "\x1a"}) {
        const std::string chosen = "/home/ala/nowy" + bad + "folder/mousepad";
        // Traced as a number (10, 13 or 26), since the character itself would not show in the
        // output.
        SCOPED_TRACE(static_cast<int>(bad[0]));
        ResetGlobalPaths();
        // A path that was there before, to show that the refusal leaves the old value alone.
        EditorPath = "/usr/bin/gedit";
        ui.boxes.clear();
        ui.ConfirmDialog(chosen);
        LocateTool(LocatedTool::Editor, openDialog);
        EXPECT_EQ(EditorPath, "/usr/bin/gedit");
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Tej ścieżki nie można zapisać w pliku konfiguracji, bo zawiera znak końca "
                                    "wiersza lub Ctrl+Z: " + chosen);
        EXPECT_EQ(ui.boxes[0].caption, " Błąd!");
        EXPECT_EQ(ui.boxes[0].flags, 0x30);
    }
}

// The panels show the file's name without its folder and without its last extension, whatever that
// is: "fpc.sh" becomes "fpc" and "notepad++.exe" becomes "notepad++".
TEST_F(ToolLocation, ChosenEditorOrCompilerShowsAtOnceInTheStatusBar)
{
    ui.ConfirmDialog(NativePath("/opt/fpc/bin/fpc.sh"));
    LocateTool(LocatedTool::Compiler, openDialog);
    EXPECT_EQ(ui.statusPanels[1], "Kompilator: fpc");
    ui.ConfirmDialog(NativePath("/usr/bin/notepad++.exe"));
    LocateTool(LocatedTool::Editor, openDialog);
    EXPECT_EQ(ui.statusPanels[2], "Edytor: notepad++");
    ui.CancelDialog();
    LocateTool(LocatedTool::Editor, openDialog);
    // Comparing the whole row shows that the cancel changed neither panel and that the source
    // file's panel was left as it was.
    EXPECT_EQ(ui.statusPanels, (std::vector<std::string>{"Plik: Start.pas", "Kompilator: fpc", "Edytor: notepad++"}));
}

TEST_F(ToolLocation, SharedDialogCarriesFilterPositionAndNameToItsNextUser)
{
    ui.ConfirmDialog("/docs/rtl.txt", 3);
    LocateTool(LocatedTool::LibraryDoc, openDialog);
    ui.CancelDialog();
    LocateTool(LocatedTool::LanguageDoc, openDialog);
    ASSERT_EQ(ui.dialogs.size(), 2u);
    // The state recorded as the second dialog opened: filter 3, picked in the first, still stands
    // although another tool's texts were set in between.
    EXPECT_EQ(ui.dialogs[1].before.filterIndex, 3);

    // The open command sets no name: it starts with what the last user left.
    ui.ConfirmDialog("/usr/bin/mousepad");
    LocateTool(LocatedTool::Editor, openDialog);
    ui.CancelDialog();
    OpenSourceFile(openDialog);
    ASSERT_EQ(ui.dialogs.size(), 4u);
    // A confirmed dialog keeps the full path as its name, so that is what the next user finds, not
    // the bare "mousepad".
    EXPECT_EQ(ui.dialogs[3].before.fileName, "/usr/bin/mousepad");
    EXPECT_EQ(ui.dialogs[3].before.filterIndex, 3);

    // A cancelled location still leaves its initial name in the dialog.
    CompilerPath = NativePath("/usr/bin/fpc");
    ui.CancelDialog();
    LocateTool(LocatedTool::Compiler, openDialog);
    ui.CancelDialog();
    OpenSourceFile(openDialog);
    // The name part of CompilerPath, put there before the dialog was shown; the cancel did not
    // take it back.
    EXPECT_EQ(ui.dialogs.back().before.fileName, "fpc");
}

} // namespace
