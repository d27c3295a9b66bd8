/*
 * Checks what the file dialog is given when the user looks for a tool or document. The configured
 * path is stored through LocatedPath, a cancelled answer is set up, LocateTool runs, and the
 * settings recorded in ui.dialogs are compared with the expected ones. A path is split after its
 * last slash into file name and folder, while an empty path must leave both empty.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/tool_location.h"
#include "globals/GlobalVar.h"
#include "support/scripted_toolkit.h"
#include "toolkit/file_dialog.h"
#include "unit/tool_location_fixture.h"

namespace {

using PosixToolLocation = ToolLocation;

TEST_F(PosixToolLocation, EachDialogIsSetUpFromItsConfiguredPath)
{
    struct Case { LocatedTool tool; std::string path; Settings settings; };
    // /opt/fpc 3/bin/fpc gives the name fpc and the folder /opt/fpc 3/bin/, blank included. The
    // help reader keeps its folder but gets no name, even with evince configured.
    const std::vector<Case> cases{
        {LocatedTool::Editor, "/usr/bin/my.edit",
         {"Poszukiwanie edytora tekstu", "Edytory  (*)|*", "", "my.edit", "/usr/bin/"}},
        {LocatedTool::Compiler, "/opt/fpc 3/bin/fpc",
         {"Poszukiwanie kompilatora Pascala", "Kompilatory  (*)|*", "", "fpc", "/opt/fpc 3/bin/"}},
        {LocatedTool::HelpReader, "/usr/bin/evince",
         {"Program wyswietlający pliki pomocy",
          "Przeglądarka WWW (netsurf-gtk, firefox-esr, chromium)|"
          "netsurf-gtk;firefox-esr;firefox;chromium;epiphany-browser;falkon;x-www-browser|"
          "Przeglądarka PDF (evince, okular, atril, xdg-open)|evince;okular;atril;xdg-open|"
          "Przeglądarka CHM (xchm, kchmviewer)|xchm;kchmviewer|Inne programy (*)|*",
          "", "", "/usr/bin/"}},
        {LocatedTool::LibraryDoc, "/usr/share/doc/fpc/rtl.pdf",
         {"Poszukiwanie opisu bibliotek Pascala", DocumentFilter, ".pdf", "rtl.pdf", "/usr/share/doc/fpc/"}},
        {LocatedTool::LanguageDoc, "/docs/ref.hlp",
         {"Poszukiwanie opisu języka Pascal", DocumentFilter, ".pdf", "ref.hlp", "/docs/"}},
        {LocatedTool::CompilerDoc, "/docs/user guide.pdf",
         {"Poszukiwanie opisu kompilatora", DocumentFilter, ".pdf", "user guide.pdf", "/docs/"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.settings.title);
        // Earlier records are cleared so that the count of one belongs to this call alone.
        ui.dialogs.clear();
        LocatedPath(c.tool) = c.path;
        // The answer must be set up before LocateTool opens the dialog.
        ui.CancelDialog();
        LocateTool(c.tool, openDialog);
        ASSERT_EQ(ui.dialogs.size(), 1u);
        EXPECT_EQ(ui.dialogs[0].kind, toolkit::FileDialogKind::Open);
        EXPECT_EQ(As(ui.dialogs[0].before), c.settings);

        // A path never configured sets no name and no folder.
        ui.dialogs.clear();
        LocatedPath(c.tool).clear();
        ui.CancelDialog();
        LocateTool(c.tool, openDialog);
        ASSERT_EQ(ui.dialogs.size(), 1u);
        EXPECT_EQ(ui.dialogs[0].before.fileName, "");
        EXPECT_EQ(ui.dialogs[0].before.initialFolder, "");
    }
}

} // namespace
