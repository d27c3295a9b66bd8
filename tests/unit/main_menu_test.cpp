/*
 * Checks the tables behind the main window's menus and buttons, and the way from a command to the
 * routine that carries it out. The table tests hold MainMenus and MainButtons against copies
 * written here and try the lookups between names, places and entries. The command tests send
 * commands through RunMainCommand to a RecordingWindow, which notes the calls it gets, while the
 * scripted toolkit answers the dialogs. What was noted is then compared with the trace
 * CommandTools expects, so the window must live for as long as its command runs.
 */
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "main_menu/main_menu.h"
#include "report_command/report_command.h"
#include "report/report_load.h"
#include "report/report_text.h"
#include "support/main_command_trace.h"
#include "unit/config_file_fixture.h"

namespace {

using C = MainCommand;

// The main window's menus, written out once: both front ends build theirs
// from the table, and their tests check what they built against the table.
TEST(MainMenu, TheMenuBarItsCaptionsShortcutsAndCommands)
{
    struct Item { std::string name, caption, shortcut; MainCommand command; };
    struct Menu { std::string name, caption; std::vector<Item> items; };
    const std::vector<Menu> expected{
        {"Pliki1", "&Pliki",
         {{"NoweZadanie", "&Nowy plik", "Ctrl+N", C::NewSourceFile},
          {"OtworzZadanie", "&Otwórz plik", "Ctrl+O", C::OpenSourceFile},
          {"S______1", "-", "", C::None},
          {"Koniec1", "&Koniec", "Ctrl+K", C::EndProgram}}},
        {"Kompitator", "&Edytor", {{"Uruchom_edytor", "Uruchom &edytor", "Ctrl+E", C::EditSourceFile}}},
        {"Kompilacja1", "&Kompilacja",
         {{"Kompiluj1", "&Kompiluj program", "F9", C::Compile},
          {"Uruchom1", "&Uruchom program", "F10", C::RunProgram},
          {"RaportKompilacji", "Kompletny &raport kompilacji", "", C::CompileReport}}},
        {"Konfiguracja1", "Konfiguracja",
         {{"Szukajedytora1", "Szukaj edytora", "", C::LocateEditor},
          {"Szukajkompilatora1", "Szukaj kompilatora", "", C::LocateCompiler},
          {"N4", "-", "", C::None},
          {"SzukajArcobatReadera", "Szukaj \"help reader'a\"", "", C::LocateHelpReader},
          {"SzukajOpisuBibliotek", "Szukaj opisu bibliotek", "", C::LocateLibraryDoc},
          {"SzukajOpisuJezyka", "Szukaj opisu języka", "", C::LocateLanguageDoc},
          {"SzukajOpisuKompilatora", "Szukaj opisu kompilatora", "", C::LocateCompilerDoc},
          {"N2", "-", "", C::None},
          {"ZapiszKonfiguracje", "Zapisz konfigurację", "", C::SaveConfiguration},
          {"PokazKonfiguracje", "Pokaż konfigurację", "", C::ShowConfiguration}}},
        {"Info1", "&Info",
         {{"Pomoc1", "Opis &bibliotek (RTL)", "F1", C::LibraryDoc},
          {"Pomocopisjzyka1", "Opis &języka", "F11", C::LanguageDoc},
          {"Pomocopis1", "Opis &kompilatora", "F12", C::CompilerDoc},
          {"N3", "-", "", C::None},
          {"Oprogramie1", "&O programie...", "", C::About}}},
    };
    // Both tables are indexed with the same number below, so a difference in length has to stop
    // the test before the loop reads past the shorter one.
    ASSERT_EQ(std::size(MainMenus), expected.size());
    for (std::size_t m = 0; m < expected.size(); ++m) {
        const MainMenu& menu = MainMenus[m];
        EXPECT_EQ(menu.name, expected[m].name);
        EXPECT_EQ(menu.caption, expected[m].caption);
        // The same guard for the items of one menu; the menu's name tells which one differs.
        ASSERT_EQ(menu.items.size(), expected[m].items.size()) << menu.name;
        for (std::size_t i = 0; i < menu.items.size(); ++i) {
            const MainMenuItem& item = menu.items[i];
            const Item& want = expected[m].items[i];
            EXPECT_EQ(item.name, want.name);
            EXPECT_EQ(item.caption, want.caption) << want.name;
            EXPECT_EQ(ShortcutText(item.shortcut), want.shortcut) << want.name;
            EXPECT_EQ(item.command, want.command) << want.name;
            // A separator is known by its caption "-"; the expected rows also give it no shortcut
            // and the command None.
            EXPECT_EQ(item.IsSeparator(), want.caption == "-") << want.name;
        }
    }
}

// Each button does what a menu item does: two ways to one command.
TEST(MainMenu, TheButtonsLeftToRightEachRunningAMenuItemsCommand)
{
    struct Button { std::string name; int left; std::string hint, label; MainCommand command; };
    const std::vector<Button> expected{
        {"BtnNoweZadanie", 8, "Nowy plik", "Start", C::NewSourceFile},
        {"BtnCzytajZadanie", 72, "Czytaj plik z dysku", "Czytaj", C::OpenSourceFile},
        {"BtnGoTo_edytor", 136, "Uruchom edytor", "Edytuj", C::EditSourceFile},
        {"BtnKompiluj", 200, "Kompiluj program", "Kompiluj", C::Compile},
        {"BtnUruchom", 264, "Uruchom skompilowany program", "Uruchom", C::RunProgram},
        {"OpisBibliotek", 360, "Opis bibliotek (RTL)", "", C::LibraryDoc},
        {"OpisJezyka", 424, "Opis jezyka", "", C::LanguageDoc},
        {"OpisKompilatora", 488, "Opis kompilatora", "", C::CompilerDoc},
    };
    // Separators put C::None into this set as well, so being found in it does not prove that a
    // button has a real command; the comparison with the expected command does that.
    std::set<MainCommand> menuCommands;
    for (const MainMenu& menu : MainMenus)
        for (const MainMenuItem& item : menu.items)
            menuCommands.insert(item.command);
    ASSERT_EQ(std::size(MainButtons), expected.size());
    // Both sets exist to find duplicates: insert(...).second is false when the same text is
    // already there.
    std::set<std::string> pictures, labelNames;
    for (std::size_t b = 0; b < expected.size(); ++b) {
        const MainButton& button = MainButtons[b];
        EXPECT_EQ(button.name, expected[b].name);
        EXPECT_EQ(button.left, expected[b].left) << button.name;
        EXPECT_EQ(button.hint, expected[b].hint) << button.name;
        // The last three buttons have a null label, and comparing a null pointer with a
        // std::string is undefined, so null is turned into the empty text first.
        EXPECT_EQ(button.label ? button.label : "", expected[b].label) << button.name;
        // A label and its name come together: a button has both or neither.
        EXPECT_EQ(button.labelName != nullptr, button.label != nullptr) << button.name;
        if (button.labelName) {
            EXPECT_TRUE(labelNames.insert(button.labelName).second) << button.name << " shares its label's name";
        }
        EXPECT_EQ(button.command, expected[b].command) << button.name;
        EXPECT_TRUE(menuCommands.count(button.command)) << button.name;
        EXPECT_TRUE(pictures.insert(button.picture).second) << button.name << " shares its picture";
        EXPECT_EQ(MainButtonIndex(button.name), static_cast<int>(b));
    }
    EXPECT_EQ(MainButtonIndex("Pomoc1"), -1) << "a menu item is no button";
    // Centred under its button, whatever the label's width.
    EXPECT_EQ(main_window::LabelLeft(MainButtons[0], 30), 8 + 13);
    // The two results fit a button 56 wide: a label of 30 moves right by (56 - 30) / 2 = 13, and
    // one of 56 starts at the button's own left edge.
    EXPECT_EQ(main_window::LabelLeft(MainButtons[4], 56), 264);
}

// The Windows front end numbers the items from the table: the places must run
// over every item once, skipping the separators.
TEST(MainMenu, ItemPlacesSkipSeparatorsAndLeadBackToTheirItems)
{
    // Counts on from menu to menu without starting again: the first menu's three commands take
    // places 0 to 2, its separator takes none, and so Uruchom_edytor is 3 and Kompiluj1 is 4.
    int places = 0;
    for (const MainMenu& menu : MainMenus)
        for (const MainMenuItem& item : menu.items) {
            if (item.IsSeparator()) {
                EXPECT_EQ(MainMenuItemOrdinal(item.name), -1) << item.name;
                continue;
            }
            EXPECT_EQ(MainMenuItemOrdinal(item.name), places) << item.name;
            // Addresses are compared, so the lookup has to return the entry in the table itself
            // and not an equal copy.
            EXPECT_EQ(MainMenuItemAt(places), &item) << item.name;
            ++places;
        }
    // The menus give 3 + 1 + 3 + 8 + 4 items once the separators are left out. The places are 0 to
    // 18, so 19 is the first without an item.
    EXPECT_EQ(places, 19);
    EXPECT_EQ(MainMenuItemAt(places), nullptr);
    EXPECT_EQ(MainMenuItemAt(-1), nullptr);
    EXPECT_EQ(MainMenuItemOrdinal("Kompilacja1"), -1) << "a menu is no item";
}

// The main window, and the report window the report command shows.
class RecordingWindow : public MainCommandWindow, public ReportCommandWindow {
public:
    // The registered pointer is withdrawn in the destructor, so it doesn't outlive the window. The
    // destructor clears it whichever window is registered, so keep only one of these alive at a
    // time.
    RecordingWindow() { UseReportWindow(this); }
    ~RecordingWindow() { UseReportWindow(nullptr); }

    // One short word for each noted call, in the order they came; the words must match those in
    // CommandTrace::windowCall.
    std::vector<std::string> calls;

private:
    void EndProgram() override { calls.push_back("end"); }
    void ShowConfigurationView() override { calls.push_back("configuration"); }
    void ShowAboutWindow() override { calls.push_back("about"); }

    void SetCaption(const std::string&) override { calls.push_back("caption"); }
    // The load is destroyed on return and text_ is never filled, so ShownText goes on giving a
    // default-made text.
    void ShowText(std::unique_ptr<report::ReportLoad>) override { calls.push_back("text"); }
    const report::ReportText& ShownText() const override { return text_; }
    // The callback is dropped without being run, so work that waits for the index does not happen
    // in these tests.
    void WhenIndexed(std::function<bool()>) override {}
    void SelectLine(std::size_t) override {}
    void ShowInFront() override { calls.push_back("report"); }

    report::ReportText text_;
};

class MainCommands : public ConfigFile {
protected:
    // This override replaces the fixture's own SetUp, so the base version has to be called by
    // hand.
    void SetUp() override
    {
        ConfigFile::SetUp();
        tools.Use();
    }

    CommandTools tools;
};

TEST_F(MainCommands, EachCommandReachesTheRoutineThatOwnsIt)
{
    // Walks the numbers 0 to About, so it relies on the commands being numbered without gaps; one
    // numbered above About would not be tried.
    for (int number = 0; number <= static_cast<int>(C::About); ++number) {
        const auto command = static_cast<MainCommand>(number);
        SCOPED_TRACE(number);
        const CommandTrace want = tools.Expected(command);
        tools.Forget(ui);
        // Taking away the file left by an earlier pass makes its presence below the work of this
        // command alone. A missing file is no error for remove.
        std::filesystem::remove(Utf8Path(folder.File("Durvan.par")));
        RecordingWindow window;
        RunMainCommand(command, window);
        tools.ExpectReached(want, ui);
        // The whole list is compared, so an unexpected extra call fails just as a missing one
        // does.
        EXPECT_EQ(window.calls, want.windowCall.empty() ? std::vector<std::string>{}
                                                        : std::vector<std::string>{want.windowCall});
        EXPECT_EQ(folder.Exists("Durvan.par"), want.saved);
    }
}

// The dialog commands use the window's two dialogs, which keep their state
// from one use to the next: the open dialog is shared by seven commands.
TEST_F(MainCommands, TheOpenDialogIsSharedAndTheSaveDialogIsTheNewFilesOwn)
{
    RecordingWindow window;
    // Each answer is set before the command that opens the dialog, because RunMainCommand returns
    // only after the dialog has been answered.
    ui.ConfirmDialog(tools.editor);
    RunMainCommand(C::LocateEditor, window);
    ui.CancelDialog();
    RunMainCommand(C::OpenSourceFile, window);
    ui.CancelDialog();
    RunMainCommand(C::NewSourceFile, window);
    // The entries are indexed below, so the test must stop here if a dialog did not open.
    ASSERT_EQ(ui.dialogs.size(), 3u);
    EXPECT_EQ(ui.dialogs[1].kind, toolkit::FileDialogKind::Open);
    EXPECT_EQ(ui.dialogs[1].before.fileName, tools.editor) << "the open dialog starts with the editor's path";
    EXPECT_EQ(ui.dialogs[2].kind, toolkit::FileDialogKind::Save);
    EXPECT_EQ(ui.dialogs[2].before.fileName, "") << "the save dialog has its own";
}

} // namespace
