/*
 * Checks the commands that load, refresh and choose reports, using a window and a toolkit that
 * record what is asked of them. LoadReport hands the window a report::ReportLoad, and the tests
 * then drive the reading themselves with ReadAll, in steps as small as they like. An action that
 * needs lines not yet read is kept by the window and tried again after each step. The globals
 * LastReportName and ShownCompileError carry state from one command to the next.
 */
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/compile.h"
#include "globals/GlobalVar.h"
#include "report/report_load.h"
#include "report/report_text.h"
#include "report_command/report_command.h"
#include "support/fresh_globals.h"
#include "support/scripted_toolkit.h"
#include "toolkit/file_dialog.h"

namespace {

// A report window that records what the command asked of it, in order, and
// reads the text it is given in small steps when told to, as a window between
// its events.
class RecordingReportWindow : public ReportCommandWindow {
public:
    // Makes this the window the commands talk to. The destructor takes it back, so that no pointer
    // to a dead window remains.
    RecordingReportWindow() { UseReportWindow(this); }
    ~RecordingReportWindow() { UseReportWindow(nullptr); }

    void SetCaption(const std::string& text) override
    {
        caption = text;
        calls.push_back("caption " + text);
    }
    // Takes over the load and starts from the text it makes, which Step fills later. An action
    // still waiting for the previous text is dropped, as its lines no longer exist.
    void ShowText(std::unique_ptr<report::ReportLoad> next) override
    {
        load = std::move(next);
        text = load->MakeText();
        attempt = nullptr;
        calls.push_back("text");
    }
    const report::ReportText& ShownText() const override { return text; }
    // Tried at once, because the lines it needs may already be there; otherwise it waits for the
    // steps of ReadAll.
    void WhenIndexed(std::function<bool()> next) override
    {
        attempt = std::move(next);
        Attempt();
    }
    void SelectLine(std::size_t line) override { calls.push_back("select " + std::to_string(line)); }
    void ShowInFront() override { calls.push_back("front"); }

    // Reads the rest of the text, stepBytes at a time, trying after each step.
    void ReadAll(std::size_t stepBytes)
    {
        // Does nothing when no load is pending. The finished load is released before the last
        // attempt, so that attempt sees the whole text.
        while (load) {
            const bool whole = load->Step(text, stepBytes);
            if (whole)
                load.reset();
            Attempt();
        }
    }
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (std::size_t line = 0; line < text.LineCount(); ++line)
            lines.emplace_back(text.LineBytes(line));
        return lines;
    }

    // The caption before any report is loaded; a failed load must leave it as it is.
    std::string caption = "Raport";
    std::vector<std::string> calls;
    std::unique_ptr<report::ReportLoad> load;
    report::ReportText text;

private:
    void Attempt()
    {
        // True means the action is done, and it is dropped so that it cannot run twice. False
        // keeps it for the next step.
        if (attempt && attempt())
            attempt = nullptr;
    }

    std::function<bool()> attempt;
};

// The boxes, each as the window's calls stood when it came.
class WatchingToolkit : public ScriptedToolkit {
public:
    explicit WatchingToolkit(const RecordingReportWindow& window) : window_(window) {}
    int MessageBox(const std::string& text, const std::string& caption, int flags) override
    {
        // Stores how many window calls came before the box: 1 after a lone "front" means the
        // window was shown first.
        callsAtBox.push_back(window_.calls.size());
        return ScriptedToolkit::MessageBox(text, caption, flags);
    }
    std::vector<std::size_t> callsAtBox;

private:
    const RecordingReportWindow& window_;
};

const std::string MissingText = "Nie można odnaleźć pliku raportu: ";

class ReportCommand : public FreshWorkFolder {
protected:
    void ExpectMissingBox(const std::string& name) const
    {
        ASSERT_EQ(ui.boxes.size(), 1u) << name;
        EXPECT_EQ(ui.boxes[0].text, MissingText + name);
        EXPECT_EQ(ui.boxes[0].caption, " Błąd!");
        EXPECT_EQ(ui.boxes[0].flags, 0x30);
    }

    // Must be declared before ui, which keeps a reference to it.
    RecordingReportWindow window;
    WatchingToolkit ui{window};
};

TEST_F(ReportCommand, AReportOfTheWorkingFolderOrAChosenPathIsShownUnderItsBareName)
{
    const std::string other = work.MakeFolder("inny");
    work.Write("wynik.txt", "z folderu roboczego\n");
    work.Write("inny/wynik.txt", "z innego folderu\r\ndruga\n");
    struct Case {
        std::string name, caption;
        std::vector<std::string> lines;
    };
    // The second case asks for a full path: the caption shows just the file name, while
    // LastReportName keeps the path as given. Its first line ends with CR LF, and neither
    // character belongs to the line.
    for (const Case& c : std::vector<Case>{
             {"wynik.txt", "Raport: wynik.txt", {"z folderu roboczego"}},
             {other + "wynik.txt", "Raport: wynik.txt", {"z innego folderu", "druga"}},
         }) {
        window.calls.clear();
        EXPECT_TRUE(LoadReport(c.name)) << c.name;
        // Four bytes are fewer than any of these lines has, so each line must be put together from
        // several steps.
        window.ReadAll(4);
        EXPECT_EQ(window.calls, (std::vector<std::string>{"caption " + c.caption, "text"})) << c.name;
        EXPECT_EQ(window.Lines(), c.lines) << c.name;
        EXPECT_EQ(LastReportName, c.name);
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ReportCommand, AMissingReportIsNamedInABoxAndOnlyItsNameIsKept)
{
    work.Write("stary.txt", "stary tekst\n");
    LoadReport("stary.txt");
    window.ReadAll(1024);
    // A folder with a report's name counts as a missing report.
    work.MakeFolder("folder.txt");
    for (const std::string name : {"brak.txt", "folder.txt"}) {
        ui.boxes.clear();
        window.calls.clear();
        EXPECT_FALSE(LoadReport(name)) << name;
        ExpectMissingBox(name);
        // The window is not touched at all, so the old report stays readable under its old
        // caption.
        EXPECT_TRUE(window.calls.empty()) << name;
        EXPECT_EQ(window.caption, "Raport: stary.txt");
        EXPECT_EQ(window.Lines(), std::vector<std::string>{"stary tekst"});
        EXPECT_EQ(LastReportName, name) << "remembered even when missing";
    }
}

TEST_F(ReportCommand, CompileReportShowsTheWindowFirstSoTheBoxComesOverIt)
{
    // No log exists yet, so this shows the window and then reports the missing file.
    ShowCompileReport();
    EXPECT_EQ(window.calls, std::vector<std::string>{"front"});
    ExpectMissingBox(CompileLogName);
    EXPECT_EQ(ui.callsAtBox, std::vector<std::size_t>{1});
    EXPECT_EQ(window.caption, "Raport");
    EXPECT_EQ(LastReportName, CompileLogName);

    // Refreshed once the compiler wrote it.
    work.Write(CompileLogName, "log\n");
    window.calls.clear();
    // Takes no name: the one kept from the failed attempt above is what makes this work.
    RefreshReport();
    window.ReadAll(1024);
    EXPECT_EQ(window.calls, (std::vector<std::string>{"caption Raport: fpcdebug.txt", "text"}));
    EXPECT_EQ(window.Lines(), std::vector<std::string>{"log"});
}

TEST_F(ReportCommand, CompileReportSelectsTheLineTheBoxShowedOnceItIsRead)
{
    const std::string error = "10000002:Start.pas(3,3) Error: Identifier not found \"x\"";
    const std::string log = "FPC bug report file\n" + std::string(200, '-') + "\n00001000:Compiling Start.pas\n" +
                            error + "\n10000001:Fatal: Compilation aborted\n";
    work.Write(CompileLogName, log);
    const std::string source = WorkDir + SourceFileName;
    struct Case {
        std::string what;
        CompileErrorPlace shown;
        std::vector<std::string> selected;
    };
    for (const Case& c : std::vector<Case>{
             {"at its number", {source, 3, 3, 4, error}, {"select 3"}},
             {"moved in the log: by its text", {source, 3, 3, 1, error}, {"select 3"}},
             {"a line of no log line", {source, 3, 3, 0, error}, {}},
             {"not in this log", {source, 9, 9, 4, "Start.pas(9,9) Error: y"}, {}},
             {"no box showed a line", {}, {}},
         }) {
        // Set before the command, which reads the place from this global.
        ShownCompileError = c.shown;
        window.calls.clear();
        ShowCompileReport();
        // In steps smaller than a line: the choice waits for the lines it needs.
        window.ReadAll(16);
        // The calls also hold the caption, the text and "front", so the selections are picked out
        // alone.
        std::vector<std::string> selected;
        for (const std::string& call : window.calls)
            if (call.starts_with("select"))
                selected.push_back(call);
        EXPECT_EQ(selected, c.selected) << c.what;
        EXPECT_EQ(window.calls.front(), "front") << c.what;
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ReportCommand, ReadingAnotherReportSetsUpTheDialogAndLoadsTheChosenPath)
{
    const std::string other = work.MakeFolder("inny");
    work.Write("inny/build.log", "z innego folderu\n");
    toolkit::FileDialog dialog{toolkit::FileDialogKind::Open};
    const std::string chosen = other + "build.log";
    // The answer must be prepared before the command opens the dialog.
    ui.ConfirmDialog(chosen);
    ReadOtherReport(dialog);
    ASSERT_EQ(ui.dialogs.size(), 1u);
    // The dialog as it stood before the answer, which shows what the command itself had set.
    const toolkit::FileDialogState& setup = ui.dialogs[0].before;
    EXPECT_EQ(setup.title, "Czytaj plik raportu");
    EXPECT_EQ(setup.filter, "Pliki raportów (*.txt)|*.TXT|Pliki raportów (*.log)|*.LOG|Pliki raportów (*.rpt)|*.RPT|"
                            "Inne pliki (*.*)|*.*");
    EXPECT_EQ(setup.defaultExtension, "*.txt");
    EXPECT_EQ(setup.initialFolder, WorkDir);
    EXPECT_EQ(LastReportName, chosen);
    EXPECT_EQ(window.caption, "Raport: build.log");

    window.calls.clear();
    // A cancelled dialog must change neither the window nor the remembered name.
    ui.CancelDialog();
    ReadOtherReport(dialog);
    EXPECT_TRUE(window.calls.empty());
    EXPECT_EQ(LastReportName, chosen);
    EXPECT_TRUE(ui.boxes.empty());
}

} // namespace
