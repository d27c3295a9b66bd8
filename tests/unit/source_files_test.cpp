/*
 * Drives the new-file and open-file commands through a scripted toolkit and checks what they leave
 * behind: files on disk, the current file name and working folder in the globals, the status
 * panels, the message boxes and a fake editor's record of being started. A test queues its dialog
 * and box answers first, then calls the command, then reads what the toolkit recorded. Both
 * commands write the same globals, and the working folder left by one run is where the next dialog
 * opens, so repeated runs within a test depend on their order.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/source_files.h"
#include "globals/GlobalVar.h"
#include "platform/paths.h"
#include "support/fake_tool.h"
#include "support/fresh_globals.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "toolkit/file_dialog.h"

using Panels = std::vector<std::string>;

namespace {

// The line ends are spelled out as CRLF, so a skeleton written with bare LF fails the comparison.
std::string Skeleton(const std::string& program)
{
    return "program " + program + ";\r\nvar  : ;\r\nbegin\r\n\r\nend.\r\n";
}

class SourceFiles : public FreshWorkFolder {
protected:
    void SetUp() override
    {
        // The base set-up runs first, so nothing it does to the globals can overwrite the editor
        // path assigned after it.
        FreshWorkFolder::SetUp();
        EditorPath = editor;
    }
    // The globals and panels a cancelled or refused command must leave alone.
    void ExpectNothingChanged()
    {
        // These are the values a test starts with; Panels(3) is three empty texts, so a single
        // panel written by the command fails the check.
        EXPECT_EQ(SourceFileName, "Start.pas");
        EXPECT_EQ(WorkDir, work.path());
        EXPECT_EQ(ui.statusUpdates, 0);
        EXPECT_EQ(ui.statusPanels, Panels(3));
    }

    // How the command set up its dialog's run: the settings' texts, the
    // working folder the test started in, and the file name.
    void ExpectDialogSetUp(const ScriptedToolkit::DialogRun& run, toolkit::FileDialogKind kind,
                           const std::string& title, const SourceDialogSettings& settings,
                           const std::string& fileName)
    {
        EXPECT_EQ(run.kind, kind);
        // The title is compared with the caller's literal, not with settings.title, so a wrong
        // text in the settings cannot confirm itself.
        EXPECT_EQ(run.before.title, title);
        EXPECT_EQ(run.before.filter, settings.filter);
        EXPECT_EQ(run.before.defaultExtension, settings.defaultExtension);
        EXPECT_EQ(run.before.initialFolder, work.path());
        EXPECT_EQ(run.before.fileName, fileName);
    }

    TempFolder chosen;
    TempFolder tools;
    // Members are initialised in declaration order, so tools must stay above this line: the fake
    // editor is written into that folder.
    const std::string editor = WriteFakeTool(tools, "edit");
    ScriptedToolkit ui;
    toolkit::FileDialog saveDialog{toolkit::FileDialogKind::Save};
    toolkit::FileDialog openDialog{toolkit::FileDialogKind::Open};
};

TEST_F(SourceFiles, NewFileGetsTheSkeletonAndBecomesCurrent)
{
    struct Case { std::string name, program; };
    // The program name loses only the last extension, so a.b.c.pas gives a.b.c, and a name without
    // a dot stays whole. Spaces become underscores because a Pascal identifier cannot contain
    // them, while the file on disk keeps its spaces.
    for (const Case& c : std::vector<Case>{{"Start.pas", "Start"},
                                           {"a.b.c.pas", "a.b.c"},
                                           {"zadanie", "zadanie"},
                                           {"Moje zadanie 1.pas", "Moje_zadanie_1"}}) {
        SCOPED_TRACE(c.name);
        ui.ConfirmDialog(chosen.File(c.name));
        NewSourceFile(saveDialog);
        EXPECT_EQ(chosen.Read(c.name), Skeleton(c.program));
        EXPECT_EQ(SourceFileName, c.name);
        EXPECT_EQ(WorkDir, chosen.path());
        EXPECT_EQ(ui.statusPanels[0], "Plik: " + c.name);
    }
    // Counted by hand for Start: 16 bytes for the program line, 10 for var, 7 for begin, 2 for the
    // blank line and 6 for end, which makes 41 with every CRLF included.
    EXPECT_EQ(chosen.Read("Start.pas").size(), 41u);
    EXPECT_TRUE(ui.boxes.empty()) << "the new-file command asks nothing";
    EXPECT_TRUE(NeverStarted(editor, 100)) << "the new-file command does not start the editor";
}

TEST_F(SourceFiles, NewFileDialogIsSetUpEachTimeAndKeepsItsLastName)
{
    // Both answers are queued before either run and are used up in order: the first run is
    // confirmed, the second cancelled.
    ui.ConfirmDialog(chosen.File("pierwszy.pas"));
    ui.CancelDialog();
    NewSourceFile(saveDialog);
    NewSourceFile(saveDialog);
    ASSERT_EQ(ui.dialogs.size(), 2u);
    ExpectDialogSetUp(ui.dialogs[0], toolkit::FileDialogKind::Save, "Utwórz nowy plik", NewSourceSettings(), "");
    // The second run starts in the new working folder, with the name last confirmed.
    EXPECT_EQ(ui.dialogs[1].before.initialFolder, chosen.path());
    // The dialog object keeps the full path, not the bare name, because the same saveDialog serves
    // both runs.
    EXPECT_EQ(ui.dialogs[1].before.fileName, chosen.File("pierwszy.pas"));
}

TEST(SourceDialogs, PosixSourcesGetLowerCasePasAndWindowsKeepsItsTexts)
{
    using platform::PathStyle;
    struct Case {
        const char* name;
        SourceDialogSettings settings, expected;
    };
    // Passing the path style explicitly lets one host check the texts of both platforms. The POSIX
    // filters list both spellings, since on a case-sensitive file system *.PAS alone would hide
    // start.pas.
    for (const Case& c : std::vector<Case>{
             {"new, Windows", NewSourceSettings(PathStyle::Windows),
              {"Utwórz nowy plik", "Pliki programów (*.pas)|*.PAS", "*.PAS"}},
             {"new, POSIX", NewSourceSettings(PathStyle::Posix),
              {"Utwórz nowy plik", "Pliki programów (*.pas)|*.pas;*.PAS", "*.pas"}},
             {"open, Windows", OpenSourceSettings(PathStyle::Windows),
              {"Czytaj plik programu", "Pliki pascala (*.pas)|*.PAS", "*.pas"}},
             {"open, POSIX", OpenSourceSettings(PathStyle::Posix),
              {"Czytaj plik programu", "Pliki pascala (*.pas)|*.pas;*.PAS", "*.pas"}}}) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.settings.title, c.expected.title);
        EXPECT_EQ(c.settings.filter, c.expected.filter);
        EXPECT_EQ(c.settings.defaultExtension, c.expected.defaultExtension);
    }
}

TEST_F(SourceFiles, NewFileOnAnExistingNameLeavesItUntouched)
{
    // The old content differs from the skeleton in text and line ends, so even a partial rewrite
    // would show. Choosing an existing file still makes it current and updates the status bar
    // once, without a question.
    chosen.Write("Stary.pas", "program Stary;\nbegin writeln('moje') end.\n");
    ui.ConfirmDialog(chosen.File("Stary.pas"));
    NewSourceFile(saveDialog);
    EXPECT_EQ(chosen.Read("Stary.pas"), "program Stary;\nbegin writeln('moje') end.\n");
    EXPECT_EQ(SourceFileName, "Stary.pas");
    EXPECT_EQ(WorkDir, chosen.path());
    EXPECT_EQ(ui.statusUpdates, 1);
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(SourceFiles, SkeletonNeverReplacesAFileThatAppearedMeanwhile)
{
    // The globals are set by hand and the template function is called directly, without the dialog
    // or NewSourceFile. That puts the file in place just before creation, so the creating step
    // itself has to refuse to overwrite it.
    WorkDir = chosen.path();
    SourceFileName = "Start.pas";
    chosen.Write("Start.pas", "cudzy");
    CreateSourceTemplate();
    EXPECT_EQ(chosen.Read("Start.pas"), "cudzy");
}

TEST_F(SourceFiles, SkeletonThatCannotBeCreatedIsReported)
{
    // The folder brak is never made, so creating a file inside it fails. The command must report
    // the full path in one box, let no exception out and not create the folder on its own.
    const std::string missingFolder = chosen.File("brak") + platform::NativeSeparator();
    ui.ConfirmDialog(missingFolder + "Zadanie.pas");
    EXPECT_NO_THROW(NewSourceFile(saveDialog));
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Nie można utworzyć pliku: " + missingFolder + "Zadanie.pas");
    EXPECT_EQ(ui.boxes[0].caption, " Błąd!");
    EXPECT_EQ(ui.boxes[0].flags, 0x30);
    EXPECT_FALSE(chosen.Exists("brak"));
    // The chosen name still becomes current, as with any other new file.
    EXPECT_EQ(SourceFileName, "Zadanie.pas");
    EXPECT_EQ(WorkDir, missingFolder);
    EXPECT_EQ(ui.statusPanels[0], "Plik: Zadanie.pas");
}

TEST_F(SourceFiles, NewFileNameTheSkeletonCannotHoldIsRefused)
{
    // The name goes into the skeleton's program line, where a line end would split it in two. The
    // offending character is at index 3 in each of these names, so the trace prints its code, 10,
    // 13 or 26, instead of the raw character.
    for (const std::string& name : std::vector<std::string>{"zad\nanie.pas", "zad\r.pas", "zad\x1a.pas"}) {
        SCOPED_TRACE(static_cast<int>(name[3]));
        // Boxes pile up across rounds, so without this the count of one below would fail from the
        // second name on.
        ui.boxes.clear();
        ui.ConfirmDialog(chosen.File(name));
        NewSourceFile(saveDialog);
        EXPECT_FALSE(chosen.Exists(name));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Nazwa pliku nie może zawierać znaku końca wiersza ani Ctrl+Z: " + chosen.File(name));
        EXPECT_EQ(ui.boxes[0].caption, " Błąd!");
        EXPECT_EQ(ui.boxes[0].flags, 0x30);
        // This holds in every round only because a refused name leaves the globals as they were
        // for the next one.
        ExpectNothingChanged();
    }
}

TEST_F(SourceFiles, CancelledDialogsChangeNothing)
{
    ui.CancelDialog();
    NewSourceFile(saveDialog);
    ui.CancelDialog();
    OpenSourceFile(openDialog);
    ASSERT_EQ(ui.dialogs.size(), 2u);
    ExpectNothingChanged();
    EXPECT_TRUE(ui.boxes.empty()) << "no question after a cancel";
    // A cancelled new-file command must not fall back to creating a skeleton under the default
    // name in the working folder.
    EXPECT_FALSE(work.Exists("Start.pas"));
    EXPECT_TRUE(NeverStarted(editor, 100));
}

TEST_F(SourceFiles, OpenDialogIsSetUpWithoutTouchingItsFileName)
{
    // A path outside the working folder makes the point clear: the command sets the initial folder
    // but must leave this name as it finds it.
    openDialog.SetFileName("/usr/bin/mousepad");
    ui.CancelDialog();
    OpenSourceFile(openDialog);
    ASSERT_EQ(ui.dialogs.size(), 1u);
    ExpectDialogSetUp(ui.dialogs[0], toolkit::FileDialogKind::Open, "Czytaj plik programu", OpenSourceSettings(),
                      "/usr/bin/mousepad");
}

TEST_F(SourceFiles, OpenAsksAndStartsTheEditorOnlyOnYes)
{
    struct Case { int answer; bool editorStarts; };
    for (const Case& c : std::vector<Case>{{toolkit::ResultYes, true}, {toolkit::ResultNo, false}}) {
        SCOPED_TRACE(c.answer);
        // The reset comes before the editor path is assigned, and it keeps the first round's
        // working folder and file name from satisfying the checks of the second.
        ResetGlobalPaths();
        EditorPath = editor;
        // The Yes round leaves a record of the editor's start. Unless it is dropped, the No round
        // would mistake it for a new start.
        ForgetRecord(editor);
        ui.boxes.clear();
        // The file need not exist: the dialog makes no such test, nor does the command.
        ui.ConfirmDialog(chosen.File("Zadanie 2.pas"));
        ui.AnswerBox(c.answer);
        OpenSourceFile(openDialog);
        EXPECT_EQ(SourceFileName, "Zadanie 2.pas");
        EXPECT_EQ(WorkDir, chosen.path());
        EXPECT_EQ(ui.statusPanels[0], "Plik: Zadanie 2.pas");
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Uruchomić edytor tekstu?");
        EXPECT_EQ(ui.boxes[0].caption, " Czytanie pliku z dysku");
        EXPECT_EQ(ui.boxes[0].flags, toolkit::QuestionBox);
        if (c.editorStarts) {
            // The editor is a separate process, so its record may appear only after the command
            // has returned. The assertion guards the dereferences that follow.
            const std::optional<ToolRecord> record = WaitForRecord(editor);
            ASSERT_TRUE(record) << "the editor did not start";
            // One element means the space in the name did not split it into two arguments. The
            // name is passed bare, which works because the editor is started in the chosen folder.
            EXPECT_EQ(record->arguments, std::vector<std::string>{"Zadanie 2.pas"});
            EXPECT_EQ(record->folder, RealFolder(chosen.path()));
        } else {
            EXPECT_TRUE(NeverStarted(editor));
        }
    }
}

TEST_F(SourceFiles, OpenWithYesAndNoEditorShowsTheMissingFileBox)
{
    // With no editor path the question is still asked, and Yes then leads to a second box. Its
    // text stops after the colon because the missing path is empty, and the opened file stays
    // current all the same.
    EditorPath.clear();
    ui.ConfirmDialog(chosen.File("Zadanie.pas"));
    ui.AnswerBox(toolkit::ResultYes);
    EXPECT_NO_THROW(OpenSourceFile(openDialog));
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[1].text, "Nie można odnaleźć pliku: ");
    EXPECT_EQ(ui.boxes[1].caption, " Błąd!");
    EXPECT_EQ(SourceFileName, "Zadanie.pas");
}

} // namespace
