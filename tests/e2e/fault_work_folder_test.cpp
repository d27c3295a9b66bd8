/*
 * Deletes the working folder after the commands have been pointed at it, then checks the boxes in
 * which compile, run, edit, report, file and document commands end. The fixture builds the folder
 * inside a root that survives and sets WorkDir and SourceFileName, the globals the commands share.
 * One test walks a table of commands, running each with the folder gone and again with it rebuilt.
 * The other chains three commands under one toolkit, to see what a failed new file means for the
 * compile and the run after it.
 */
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/compile.h"
#include "commands/launcher.h"
#include "commands/source_files.h"
#include "commands/tool_location.h"
#include "e2e/fault_support.h"
#include "globals/GlobalVar.h"
#include "platform/errors.h"
#include "support/fake_tool.h"
#include "support/qt/scoped_report_window.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "toolkit/file_dialog.h"
#include "windows/qt/Raport_Unit.h"
#include "windows/qt/forms.h"
#include "windows/qt/report_view.h"
#include "support/qt/report_lines.h"

namespace {

const std::string GoodProgram = "program Start;\r\nbegin\r\n  writeln('Witaj');\r\nend.\r\n";

// The working folder is deleted behind Durvan's back, after it was chosen.
class DeletedWorkFolder : public WithFpc {
protected:
    // The folder as the commands found it before it went: a source, its
    // program and a compile log.
    void MakeWorkFolder()
    {
        // The folder may still be there from the table entry before; create_directories accepts
        // that, so this method can be called again and again.
        std::filesystem::create_directories(work);
        root.Write("praca/Start.pas", GoodProgram);
        // A script takes the place of the compiled program, so the run command can be tried
        // without compiling first.
        root.WriteScript("praca/Start", "echo Witaj\n");
        root.Write("praca/fpcdebug.txt", "FPC bug report file\n");
        WorkDir = work;
        // NewSourceFile changes this global to Nowy.pas, so it is set back here before the next
        // entry compiles or edits Start.pas.
        SourceFileName = "Start.pas";
    }

    // Members are initialised in the order of declaration, so root must stand before work, which
    // is built from it; the same holds for tools and terminals and the scripts written into them.
    // Deleting work, a subfolder, leaves root in place for MakeWorkFolder to build it again at the
    // same path.
    TempFolder root;
    const std::string work = root.File("praca/");
    TempFolder tools;
    const std::string editor = WriteFakeTool(tools, "editor");
    const std::string reader = WriteFakeTool(tools, "reader");
    // The log is written by a relative path, so it lands in whatever folder the compiler is
    // started in. No program is made; Start is already there from MakeWorkFolder.
    const std::string fakeCompiler = tools.WriteScript("compiler", "printf 'FPC bug report file\\n' > fpcdebug.txt\n");
    TempFolder terminals;
    const std::string xterm = WriteFakeTerminal(terminals);
    const ScopedVariable terminal{"TERMINAL", std::nullopt};
    toolkit::FileDialog saveDialog{toolkit::FileDialogKind::Save};
    toolkit::FileDialog openDialog{toolkit::FileDialogKind::Open};
    ScopedReportWindow form;
};

TEST_F(DeletedWorkFolder, EveryCommandEndsInABoxAndWorksOnceTheFolderIsBack)
{
    // The system's text for ENOENT, as the error box shows it when the error leaves a command
    // inside RunAsHandler. Entries with a warning box expect the command to report the missing
    // file itself.
    const Expected missingFolder = ErrorBox(platform::OsErrorMessage(ENOENT));
    struct Case {
        std::string name;
        // Called with a new ScriptedToolkit for either run, so queued answers have to be queued
        // again. ForgetRecord belongs here too: a record of an earlier run could otherwise satisfy
        // the wait in works.
        std::function<void(ScriptedToolkit&)> prepare;  // answers and tools, before each run
        std::function<void()> command;
        std::vector<Expected> boxes;
        // What the command does once the folder is back.
        std::function<void(const ScriptedToolkit&)> works;
    };
    const std::vector<Case> cases{
        {"compile with fpc", [](ScriptedToolkit&) { CompilerPath = Fpc; }, [] { CompileSourceFile(); },
         {missingFolder},
         [](const ScriptedToolkit& ui) {
             // A failed ASSERT_EQ returns from this lambda and not from the test: boxes[0] is not
             // read when there is no box, and the loop goes on to the next entry.
             ASSERT_EQ(ui.boxes.size(), 1u);
             EXPECT_EQ(ui.boxes[0].text, RunQuestion);
         }},
        {"compile with a stand-in compiler", [&](ScriptedToolkit&) { CompilerPath = fakeCompiler; },
         [] { CompileSourceFile(); }, {missingFolder},
         [](const ScriptedToolkit& ui) {
             ASSERT_EQ(ui.boxes.size(), 1u);
             EXPECT_EQ(ui.boxes[0].text, RunQuestion);
         }},
        {"run the program", [&](ScriptedToolkit&) { ForgetRecord(xterm); },
         [&] { WithOnlyOnPath(terminals.path(), RunProgram); },
         {{toolkit::WarningBox, "Nie można odnaleźć pliku: " + work + "Start", " Błąd!"}},
         [&](const ScriptedToolkit& ui) {
             EXPECT_TRUE(ui.boxes.empty());
             // The fake terminal writes this file after the program has ended, so the output read
             // next is complete.
             ASSERT_TRUE(WaitForFile(xterm + ".ended"));
             EXPECT_NE(ReadWholeFile(xterm + ".output").find("Witaj\n"), std::string::npos);
         }},
        {"edit the source", [&](ScriptedToolkit&) { EditorPath = editor; ForgetRecord(editor); },
         [] { EditSourceFile(); }, {missingFolder},
         [&](const ScriptedToolkit& ui) {
             EXPECT_TRUE(ui.boxes.empty());
             const std::optional<ToolRecord> record = WaitForRecord(editor);
             ASSERT_TRUE(record);
             EXPECT_EQ(record->folder, RealFolder(work));
             EXPECT_EQ(record->arguments, std::vector<std::string>{"Start.pas"});
         }},
        {"show the compile report", [](ScriptedToolkit&) {}, [] { ShowCompileReport(); },
         {{toolkit::WarningBox, "Nie można odnaleźć pliku raportu: fpcdebug.txt", " Błąd!"}},
         [&](const ScriptedToolkit& ui) {
             EXPECT_TRUE(ui.boxes.empty());
             EXPECT_EQ(LineAt(*form->Memo1, 0).toStdString(), "FPC bug report file");
         }},
        {"refresh the report", [](ScriptedToolkit&) { LastReportName = "fpcdebug.txt"; },
         [&] { form->RefreshClick(); },
         {{toolkit::WarningBox, "Nie można odnaleźć pliku raportu: fpcdebug.txt", " Błąd!"}},
         [&](const ScriptedToolkit& ui) {
             EXPECT_TRUE(ui.boxes.empty());
             EXPECT_EQ(LineAt(*form->Memo1, 0).toStdString(), "FPC bug report file");
         }},
        {"new file", [&](ScriptedToolkit& ui) { ui.ConfirmDialog(work + "Nowy.pas"); },
         [&] { NewSourceFile(saveDialog); }, {{toolkit::WarningBox, "Nie można utworzyć pliku: " + work + "Nowy.pas", " Błąd!"}},
         [&](const ScriptedToolkit& ui) {
             EXPECT_TRUE(ui.boxes.empty());
             EXPECT_EQ(root.Read("praca/Nowy.pas"), "program Nowy;\r\nvar  : ;\r\nbegin\r\n\r\nend.\r\n");
             EXPECT_EQ(ui.statusPanels[0], "Plik: Nowy.pas");
         }},
        {"open a file and edit it",
         [&](ScriptedToolkit& ui) {
             EditorPath = editor;
             ForgetRecord(editor);
             ui.ConfirmDialog(work + "Start.pas");
             ui.AnswerBox(toolkit::ResultYes);
         },
         [&] { OpenSourceFile(openDialog); },
         {{toolkit::QuestionBox, "Uruchomić edytor tekstu?", " Czytanie pliku z dysku"}, missingFolder},
         [&](const ScriptedToolkit& ui) {
             // Just the question this time; with the folder gone, the error box followed the Yes.
             EXPECT_EQ(ui.boxes.size(), 1u);
             ASSERT_TRUE(WaitForRecord(editor));
         }},
        {"library description",
         [&](ScriptedToolkit&) {
             // The document lies outside the working folder, yet the entry expects the
             // missing-folder error while WorkDir is gone.
             HelpReaderPath = reader;
             LibraryDocPath = "/usr/share/doc/rtl.pdf";
             ForgetRecord(reader);
         },
         [] { OpenReferenceDocument(ReferenceDocument::Library); }, {missingFolder},
         [&](const ScriptedToolkit& ui) {
             EXPECT_TRUE(ui.boxes.empty());
             const std::optional<ToolRecord> record = WaitForRecord(reader);
             ASSERT_TRUE(record);
             EXPECT_EQ(record->arguments, std::vector<std::string>{"/usr/share/doc/rtl.pdf"});
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MakeWorkFolder();
        std::filesystem::remove_all(work);
        {
            ScriptedToolkit ui;
            c.prepare(ui);
            RunAsHandler(c.command);
            ExpectBoxes(ui.boxes, c.boxes);
            EXPECT_FALSE(platform::FolderExists(work)) << "a command made the deleted folder again";
        }
        // The failure left nothing behind that stops the same command later.
        MakeWorkFolder();
        std::filesystem::remove(work + "Nowy.pas");
        ScriptedToolkit ui;
        c.prepare(ui);
        RunAsHandler(c.command);
        c.works(ui);
    }
}

// Each step says what went wrong: the new file, the compile and the run.
TEST_F(DeletedWorkFolder, NewFileThereLeavesNoFileAndTheCommandsThatFollowReport)
{
    MakeWorkFolder();
    std::filesystem::remove_all(work);
    CompilerPath = Fpc;
    // One toolkit serves all three commands, so their boxes collect in the order of the calls.
    ScriptedToolkit ui;
    ui.ConfirmDialog(work + "Nowy.pas");

    RunAsHandler([&] { NewSourceFile(saveDialog); });
    RunAsHandler([] { CompileSourceFile(); });
    RunAsHandler(RunProgram);

    // The name changes although the file could not be created, which is why the run below reports
    // Nowy as missing and not Start.
    EXPECT_EQ(SourceFileName, "Nowy.pas");
    EXPECT_EQ(ui.statusPanels[0], "Plik: Nowy.pas");
    EXPECT_FALSE(platform::FolderExists(work));
    ExpectBoxes(ui.boxes, {{toolkit::WarningBox, "Nie można utworzyć pliku: " + work + "Nowy.pas", " Błąd!"},
                           ErrorBox(platform::OsErrorMessage(ENOENT)),
                           {toolkit::WarningBox, "Nie można odnaleźć pliku: " + work + "Nowy", " Błąd!"}});
}

} // namespace
