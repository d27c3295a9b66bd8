/*
 * Exercises the file dialog's filters, default extensions and remembered state. The first two
 * tests call plain functions, though the extension rule also looks at the disk; the last runs one
 * dialog object twice with scripted answers.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/native_path.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "toolkit/file_dialog.h"

namespace {

TEST(FileDialogFilter, PairsBecomeQtFilters)
{
    struct Case { std::string filter, qt; };
    // Descriptions and patterns alternate between the bars. Each pattern goes in brackets after
    // its description, its semicolons become blanks, and pairs are joined by two semicolons. A
    // description without a pattern yields nothing.
    for (const Case& c : std::vector<Case>{
             {"Pliki programów (*.pas)|*.PAS", "Pliki programów (*.pas) (*.PAS)"},
             {"Dokumenty (*.pdf)|*.PDF|Win help (*.hlp)|*.HLP|Inne pliki (*.*)|*.*",
              "Dokumenty (*.pdf) (*.PDF);;Win help (*.hlp) (*.HLP);;Inne pliki (*.*) (*.*)"},
             {"Czytniki|evince;okular;xdg-open", "Czytniki (evince okular xdg-open)"},
             {"", ""},
             {"odd description only", ""}})
        EXPECT_EQ(toolkit::QtFilterString(c.filter), c.qt) << c.filter;
}

TEST(FileDialogFilter, DefaultExtensionOnlyForANameWithoutOne)
{
    struct Case { std::string path, extension, result; };
    // The extension is what follows the pattern's star; an empty one, * and *.* add nothing. A
    // period in a folder name, as in /w.d/ed, does not count as the file's extension.
    for (const Case& c : std::vector<Case>{{"/w/Zadanie", "*.PAS", "/w/Zadanie.PAS"},
                                           {"/w/Zadanie", "*.pas", "/w/Zadanie.pas"},
                                           {"/w/Zadanie.pp", "*.PAS", "/w/Zadanie.pp"},
                                           {"/w/ed", ".EXE", "/w/ed.EXE"},
                                           {"/w/doc", ".pdf", "/w/doc.pdf"},
                                           {"/w/ed", "", "/w/ed"},
                                           {"/w/ed", "*", "/w/ed"},
                                           {"/w/ed", "*.*", "/w/ed"},
                                           {"/w.d/ed", ".pdf", "/w.d/ed.pdf"}})
        EXPECT_EQ(toolkit::ApplyDefaultExtension(NativePath(c.path), c.extension), NativePath(c.result))
            << c.path << " " << c.extension;

    // An existing file without an extension is the file the user chose.
    TempFolder folder;
    folder.Write("zadanie", "begin end.");
    EXPECT_EQ(toolkit::ApplyDefaultExtension(folder.File("zadanie"), "*.pas"), folder.File("zadanie"));
    EXPECT_EQ(toolkit::ApplyDefaultExtension(folder.File("inne"), "*.pas"), folder.File("inne.pas"));
}

TEST(FileDialogObject, KeepsItsFileNameAndFilterBetweenRuns)
{
    ScriptedToolkit ui;
    toolkit::FileDialog dialog(toolkit::FileDialogKind::Open);
    dialog.Setup("Pierwszy", "A|*.a|B|*.b|C|*", "", "/w/");
    ui.ConfirmDialog("/w/x.b", 2);
    ASSERT_TRUE(dialog.Execute());
    EXPECT_EQ(dialog.FileName(), "/w/x.b");

    // The second setup changes the title and folder but must not reset the name or filter chosen
    // in the first run. The state captured when the dialog opens shows both, and cancelling leaves
    // the name as it was.
    dialog.Setup("Drugi", "A|*.a|B|*.b|C|*", "", "/v/");
    ui.CancelDialog();
    EXPECT_FALSE(dialog.Execute());
    ASSERT_EQ(ui.dialogs.size(), 2u);
    EXPECT_EQ(ui.dialogs[1].before.title, "Drugi");
    EXPECT_EQ(ui.dialogs[1].before.fileName, "/w/x.b");
    EXPECT_EQ(ui.dialogs[1].before.filterIndex, 2);
    EXPECT_EQ(dialog.FileName(), "/w/x.b");
}

} // namespace
