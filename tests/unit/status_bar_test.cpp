/*
 * Sets the file and tool globals, calls the status bar update and compares all three panels with
 * the expected texts.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/status_bar.h"
#include "globals/GlobalVar.h"
#include "support/fresh_globals.h"
#include "support/native_path.h"
#include "support/scripted_toolkit.h"

namespace {

TEST(StatusBar, PanelsShowTheFileAndTheToolNamesWithoutExtension)
{
    struct Case { std::string source, compiler, editor, file, compilerPanel, editorPanel; };
    // Only the last extension goes, so my.edit.exe shows as my.edit. In .hidden the leading dot
    // counts as the extension's start, and /usr/bin/ has nothing after its last separator, so both
    // give an empty name.
    const std::vector<Case> cases{
        {"Start.pas", "", "", "Plik: Start.pas", "Kompilator: ", "Edytor: "},
        {"Start.pas", "/usr/bin/fpc", "/usr/bin/mousepad", "Plik: Start.pas", "Kompilator: fpc", "Edytor: mousepad"},
        {"a.b.pas", "/opt/fpc/bin/fpc.sh", "/tools/my.edit.exe", "Plik: a.b.pas", "Kompilator: fpc", "Edytor: my.edit"},
        {"Zadanie 1.pas", "/tools/notepad++.exe", "/a/.hidden", "Plik: Zadanie 1.pas", "Kompilator: notepad++",
         "Edytor: "},
        {"prog", "/usr/bin/", "relative", "Plik: prog", "Kompilator: ", "Edytor: relative"},
    };
    ScriptedToolkit ui;
    for (const Case& c : cases) {
        SourceFileName = c.source;
        CompilerPath = NativePath(c.compiler);
        EditorPath = NativePath(c.editor);
        UpdateStatusBar();
        EXPECT_EQ(ui.statusPanels, (std::vector<std::string>{c.file, c.compilerPanel, c.editorPanel})) << c.source;
    }
    // There is no fixture here to restore the globals, so the test does it itself.
    ResetGlobalPaths();
}

} // namespace
