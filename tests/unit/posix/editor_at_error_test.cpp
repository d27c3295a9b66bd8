#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "unit/editor_at_error_fixture.h"

namespace {

class PosixEditorAtError : public EditorAtError {};

TEST_F(PosixEditorAtError, ALinkIsKnownByTheEditorItLeadsTo)
{
    const std::string nano = Editor("nano");
    // A chain of two links, edytor to editor to nano: following one step only would stop at
    // "editor", not at nano.
    std::filesystem::create_symlink(nano, bin + "editor");
    std::filesystem::create_symlink(bin + "editor", bin + "edytor");
    ErrorShownAt(2, 6);
    // The stand-in records under the name it was started by: the link's.
    EXPECT_EQ(EditWith(bin + "edytor"), (Words{"+2,6", "Start.pas"}));
    // A known name is taken as it is, wherever it leads.
    std::filesystem::create_symlink(nano, bin + "gedit");
    EXPECT_EQ(EditWith(bin + "gedit"), (Words{"Start.pas", "+2:6"}));
}

// nano, vim and emacs-nox show themselves in a terminal: started without one
// they could not show at all.
TEST_F(PosixEditorAtError, TerminalEditorsRunInATerminalWindow)
{
    const std::string emacsNox = Editor("emacs-nox");
    const std::string emacsGtk = Editor("emacs-gtk");
    const std::string nano = Editor("nano");
    struct Case { std::string name, editor; bool inTerminal; };
    std::vector<Case> cases{
        {"nano", nano, true},
        {"vim", Editor("vim"), true},
        {"vim.tiny", Editor("vim.tiny"), true},
        {"emacs-nox", emacsNox, true},
        {"gvim", Editor("gvim"), false},
        {"gedit", Editor("gedit"), false},
        {"an editor not in the table", Editor("my-editor"), false},
    };
    // The two links named emacs need a folder each, since one folder cannot hold the same name
    // twice.
    std::filesystem::create_symlink(emacsNox, bin + "emacs");
    std::filesystem::create_symlink(nano, bin + "editor");
    std::filesystem::create_symlink(emacsGtk, tools.File("emacs"));
    cases.push_back({"emacs leading to emacs-nox", bin + "emacs", true});
    cases.push_back({"emacs leading to emacs-gtk", tools.File("emacs"), false});
    cases.push_back({"editor leading to nano", bin + "editor", true});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A record left by the previous case would satisfy the wait below.
        ForgetRecord(terminal);
        ErrorShownAt(2, 6);
        const Words arguments = EditWith(c.editor);
        const std::optional<ToolRecord> terminalRecord = WaitForRecord(terminal, c.inTerminal ? 5000 : 0);
        ASSERT_EQ(terminalRecord.has_value(), c.inTerminal);
        if (c.inTerminal) {
            // For nano this gives "-e", the path of nano, "+2,6", "Start.pas". A link stays as the
            // user named it, here too.
            Words expected{"-e", c.editor};
            expected.insert(expected.end(), arguments.begin(), arguments.end());
            EXPECT_EQ(terminalRecord->arguments, expected);
        }
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(PosixEditorAtError, ATerminalEditorWithoutAnyTerminalIsReported)
{
    const std::string nano = Editor("nano");
    // TERMINAL is unset and PATH holds one empty folder, so neither can lead to a terminal; nano
    // itself is named by its path.
    const ScopedVariable noTerminal{"TERMINAL", std::nullopt};
    const ScopedVariable emptyPath{"PATH", tools.MakeFolder("empty")};
    EditorPath = nano;
    EditSourceFile();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Nie można odnaleźć emulatora terminala.");
    EXPECT_EQ(ui.boxes[0].caption, " Błąd!");
    EXPECT_TRUE(NeverStarted(nano));
}

} // namespace
