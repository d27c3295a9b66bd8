#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/compile.h"
#include "commands/launcher.h"
#include "commands/source_files.h"
#include "e2e/fault_support.h"
#include "globals/GlobalVar.h"
#include "support/fake_tool.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "toolkit/file_dialog.h"

namespace {

const std::string GoodProgram = "program Witaj;\r\nbegin\r\n  writeln('Witaj');\r\nend.\r\n";

std::string Skeleton(const std::string& programName)
{
    return "program " + programName + ";\r\nvar  : ;\r\nbegin\r\n\r\nend.\r\n";
}

bool StartsWith(const std::string& text, const std::string& start) { return text.rfind(start, 0) == 0; }
bool EndsWith(const std::string& text, const std::string& end)
{
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

// Source names that the file system, fpc or the text of a box might trip over:
// Polish letters, bytes that are no UTF-8 at all, and names at the file
// system's limit of 255 bytes and one byte over it.
class AwkwardNames : public WithFpc {
protected:
    void SetUp() override
    {
        WithFpc::SetUp();
        if (IsSkipped())
            return;
        WorkDir = start.path();
    }

    TempFolder start;
    TempFolder work;
    TempFolder terminals;
    const std::string xterm = WriteFakeTerminal(terminals);
    const ScopedVariable terminal{"TERMINAL", std::nullopt};
    toolkit::FileDialog saveDialog{toolkit::FileDialogKind::Save};
};

TEST_F(AwkwardNames, NewFileCompileAndRunEachEndWellOrInABox)
{
    struct Case {
        std::string label, stem, programName;
        bool created;                     // the file system takes the name
        std::string boxStart, boxEnd;     // the compile box of the skeleton
        bool fpcCompiles;                 // fpc makes a program of a good source of that name
    };
    const std::string longest(251, 'a');  // with ".pas", 255 bytes
    const std::string tooLong(252, 'a');
    const std::vector<Case> cases{
        // The program line takes the base letters, so the first error is the skeleton's blank.
        {"Polish letters", "Zażółć gęślą jaźń", "Zazolc_gesla_jazn", true,
         "Błąd(wiersz:2,kolumna:6) Komunikat:  Syntax error", "", true},
        // fpc cannot open such a file at all; its box names it byte for byte.
        {"bytes that are no UTF-8", "\xff\xfe", "__", true, "Komunikat kompilatora: Cannot open file \"\xff\xfe.pas\"", "",
         false},
        // fpc 3.2.2 keeps a name and its position in 255 bytes, so the position may be lost.
        {"255 bytes", longest, longest, true, "", "Syntax error, \"identifier\" expected but \":\" found", true},
        // Nothing can be created: the new-file command says so, and so does fpc, its name cut short.
        {"256 bytes", tooLong, tooLong, false, "Komunikat kompilatora: Cannot open file \"" + tooLong, "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string name = c.stem + ".pas";
        ForgetRecord(xterm);
        {
            ScriptedToolkit ui;
            ui.ConfirmDialog(work.path() + name);
            RunAsHandler([&] { NewSourceFile(saveDialog); });
            if (c.created)
                EXPECT_TRUE(ui.boxes.empty());
            else
                ExpectBoxes(ui.boxes, {{toolkit::WarningBox, "Nie można utworzyć pliku: " + work.path() + name, " Błąd!"}});
            EXPECT_EQ(SourceFileName, name);
            EXPECT_EQ(WorkDir, work.path());
            EXPECT_EQ(ui.statusPanels[0], "Plik: " + name);
            EXPECT_EQ(platform::FileExists(work.path() + name), c.created);
            if (c.created) {
                EXPECT_EQ(work.Read(name), Skeleton(c.programName));
            }
        }
        CompilerPath = Fpc;
        {
            ScriptedToolkit ui;
            RunAsHandler([] { CompileSourceFile(); });
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].caption, " Błąd kompilacji!");
            EXPECT_EQ(ui.boxes[0].flags, toolkit::WarningBox);
            EXPECT_TRUE(StartsWith(ui.boxes[0].text, c.boxStart)) << ui.boxes[0].text;
            EXPECT_TRUE(EndsWith(ui.boxes[0].text, c.boxEnd)) << ui.boxes[0].text;
        }
        if (c.created)
            work.Write(name, GoodProgram);
        {
            TerminalAtTheQuestion ui(terminals.path());
            ui.AnswerBox(toolkit::ResultYes);
            RunAsHandler([] { CompileSourceFile(); });
            ui.Restore();
            ASSERT_EQ(ui.boxes.size(), 1u);
            if (c.fpcCompiles) {
                EXPECT_EQ(ui.boxes[0].text, RunQuestion);
                const std::optional<ToolRecord> record = WaitForRecord(xterm);
                ASSERT_TRUE(record) << "the program was not run";
                ASSERT_FALSE(record->arguments.empty());
                EXPECT_EQ(record->arguments.back(), work.path() + c.stem);
                ASSERT_TRUE(WaitForFile(xterm + ".ended"));
                EXPECT_NE(ReadWholeFile(xterm + ".output").find("Witaj\n"), std::string::npos);
            } else {
                EXPECT_EQ(ui.boxes[0].flags, toolkit::WarningBox);
                EXPECT_TRUE(StartsWith(ui.boxes[0].text, c.boxStart)) << ui.boxes[0].text;
            }
        }
        if (!c.fpcCompiles) {
            ScriptedToolkit ui;
            RunAsHandler([&] { WithOnlyOnPath(terminals.path(), RunProgram); });
            ASSERT_EQ(ui.boxes.size(), 1u);
            ExpectWarningBox(ui.boxes[0], "Nie można odnaleźć pliku: " + work.path() + c.stem, " Błąd!");
            EXPECT_TRUE(NeverStarted(xterm, 100));
        }
    }
}

} // namespace
