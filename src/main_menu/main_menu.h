#pragma once

#include <span>
#include <string>
#include <string_view>

#include "toolkit/file_dialog.h"

// The main window's menus, picture buttons and the captions under them, and
// the one way from any of them to its command. Both front ends build their
// window from these tables; header only up to the dispatch, so that a program
// that drives the window from outside reads the same tables.

// What the main window's menu items and buttons run.
enum class MainCommand {
    None,  // a separator line
    NewSourceFile,
    OpenSourceFile,
    EndProgram,
    EditSourceFile,
    Compile,
    RunProgram,
    CompileReport,
    LocateEditor,
    LocateCompiler,
    LocateHelpReader,
    LocateLibraryDoc,
    LocateLanguageDoc,
    LocateCompilerDoc,
    SaveConfiguration,
    ShowConfiguration,
    LibraryDoc,
    LanguageDoc,
    CompilerDoc,
    About,
};

// Ctrl with a capital letter, or a function key; neither: no shortcut.
struct Shortcut {
    char controlLetter = 0;
    int functionKey = 0;

    constexpr bool Empty() const { return !controlLetter && !functionKey; }
};

constexpr Shortcut Ctrl(char letter) { return {letter, 0}; }
constexpr Shortcut F(int number) { return {0, number}; }

// "Ctrl+N", "F9", or empty: as both toolkits spell a shortcut in a menu.
inline std::string ShortcutText(Shortcut shortcut)
{
    if (shortcut.controlLetter)
        return std::string("Ctrl+") + shortcut.controlLetter;
    std::string text;
    if (shortcut.functionKey) {
        // Appended rather than "F" + ..., which GCC 12 takes for an overlapping copy.
        text = "F";
        text += std::to_string(shortcut.functionKey);
    }
    return text;
}

struct MainMenuItem {
    const char* name;
    const char* caption;  // "-": a separator line
    Shortcut shortcut;
    MainCommand command;

    constexpr bool IsSeparator() const { return command == MainCommand::None; }
};

struct MainMenu {
    const char* name;
    const char* caption;
    std::span<const MainMenuItem> items;
};

struct MainButton {
    const char* name;
    int left;
    const char* hint;
    const char* picture;  // the picture's file name, without its extension
    MainCommand command;
    // The bold caption centred under it; the document buttons share one instead.
    const char* labelName = nullptr;
    const char* label = nullptr;
};

namespace main_menu_detail {

inline constexpr MainMenuItem Files[] = {
    {"NoweZadanie", "&Nowy plik", Ctrl('N'), MainCommand::NewSourceFile},
    {"OtworzZadanie", "&Otwórz plik", Ctrl('O'), MainCommand::OpenSourceFile},
    {"S______1", "-", {}, MainCommand::None},
    {"Koniec1", "&Koniec", Ctrl('K'), MainCommand::EndProgram},
};
inline constexpr MainMenuItem Editor[] = {
    {"Uruchom_edytor", "Uruchom &edytor", Ctrl('E'), MainCommand::EditSourceFile},
};
// F9 compiles as the button does, rather than doing nothing.
inline constexpr MainMenuItem Compilation[] = {
    {"Kompiluj1", "&Kompiluj program", F(9), MainCommand::Compile},
    {"Uruchom1", "&Uruchom program", F(10), MainCommand::RunProgram},
    {"RaportKompilacji", "Kompletny &raport kompilacji", {}, MainCommand::CompileReport},
};
inline constexpr MainMenuItem Configuration[] = {
    {"Szukajedytora1", "Szukaj edytora", {}, MainCommand::LocateEditor},
    {"Szukajkompilatora1", "Szukaj kompilatora", {}, MainCommand::LocateCompiler},
    {"N4", "-", {}, MainCommand::None},
    {"SzukajArcobatReadera", "Szukaj \"help reader'a\"", {}, MainCommand::LocateHelpReader},
    {"SzukajOpisuBibliotek", "Szukaj opisu bibliotek", {}, MainCommand::LocateLibraryDoc},
    {"SzukajOpisuJezyka", "Szukaj opisu języka", {}, MainCommand::LocateLanguageDoc},
    {"SzukajOpisuKompilatora", "Szukaj opisu kompilatora", {}, MainCommand::LocateCompilerDoc},
    {"N2", "-", {}, MainCommand::None},
    {"ZapiszKonfiguracje", "Zapisz konfigurację", {}, MainCommand::SaveConfiguration},
    {"PokazKonfiguracje", "Pokaż konfigurację", {}, MainCommand::ShowConfiguration},
};
inline constexpr MainMenuItem Info[] = {
    {"Pomoc1", "Opis &bibliotek (RTL)", F(1), MainCommand::LibraryDoc},
    {"Pomocopisjzyka1", "Opis &języka", F(11), MainCommand::LanguageDoc},
    {"Pomocopis1", "Opis &kompilatora", F(12), MainCommand::CompilerDoc},
    {"N3", "-", {}, MainCommand::None},
    {"Oprogramie1", "&O programie...", {}, MainCommand::About},
};

} // namespace main_menu_detail

// The menu bar, left to right.
inline constexpr MainMenu MainMenus[] = {
    {"Pliki1", "&Pliki", main_menu_detail::Files},
    {"Kompitator", "&Edytor", main_menu_detail::Editor},
    {"Kompilacja1", "&Kompilacja", main_menu_detail::Compilation},
    {"Konfiguracja1", "Konfiguracja", main_menu_detail::Configuration},
    {"Info1", "&Info", main_menu_detail::Info},
};

// The picture buttons, left to right (also their focus order).
inline constexpr MainButton MainButtons[] = {
    {"BtnNoweZadanie", 8, "Nowy plik", "new_file", MainCommand::NewSourceFile, "Label1", "Start"},
    {"BtnCzytajZadanie", 72, "Czytaj plik z dysku", "open_file", MainCommand::OpenSourceFile, "Label2", "Czytaj"},
    {"BtnGoTo_edytor", 136, "Uruchom edytor", "editor", MainCommand::EditSourceFile, "Label3", "Edytuj"},
    {"BtnKompiluj", 200, "Kompiluj program", "compile", MainCommand::Compile, "Label4", "Kompiluj"},
    {"BtnUruchom", 264, "Uruchom skompilowany program", "run", MainCommand::RunProgram, "Label7", "Uruchom"},
    {"OpisBibliotek", 360, "Opis bibliotek (RTL)", "library_doc", MainCommand::LibraryDoc},
    {"OpisJezyka", 424, "Opis jezyka", "language_doc", MainCommand::LanguageDoc},
    {"OpisKompilatora", 488, "Opis kompilatora", "compiler_doc", MainCommand::CompilerDoc},
};

// The main window's design, in pixels at 96 dots per inch.
namespace main_window {

inline constexpr int ClientWidth = 552;
inline constexpr int ClientHeight = 110;
// Where the outer frame goes at the first showing.
inline constexpr int FirstLeft = 0;
inline constexpr int FirstTop = 1;
inline constexpr int BevelWidth = 617;
inline constexpr int ButtonTop = 8;
inline constexpr int ButtonSize = 56;
inline constexpr int PictureSize = 55;
inline constexpr int LabelTop = 64;
// 13 pixels high: bold under the buttons, regular for the document buttons' one.
inline constexpr int LabelHeight = 13;
inline constexpr int StatusBarTop = 86;
inline constexpr int StatusBarHeight = 24;

// The one caption under the three document buttons, navy.
inline constexpr const char* DocumentsLabelName = "Label5";
inline constexpr const char* DocumentsLabel = "Opisy języka i kompilatora";
inline constexpr int DocumentsLabelLeft = 368;

// A button's caption is centred under it.
constexpr int LabelLeft(const MainButton& button, int labelWidth)
{
    return button.left + (ButtonSize - labelWidth) / 2;
}

} // namespace main_window

// The place of an item among all the items that are not separators, from the
// first menu's first, in the order of the menu bar; -1 for a name not there.
constexpr int MainMenuItemOrdinal(std::string_view name)
{
    int ordinal = 0;
    for (const MainMenu& menu : MainMenus)
        for (const MainMenuItem& item : menu.items) {
            if (item.IsSeparator())
                continue;
            if (name == item.name)
                return ordinal;
            ++ordinal;
        }
    return -1;
}

// The item whose place that is; nullptr past the last.
constexpr const MainMenuItem* MainMenuItemAt(int ordinal)
{
    for (const MainMenu& menu : MainMenus)
        for (const MainMenuItem& item : menu.items)
            if (!item.IsSeparator() && ordinal-- == 0)
                return &item;
    return nullptr;
}

// The button of that name; -1 for a name not there.
constexpr int MainButtonIndex(std::string_view name)
{
    for (int index = 0; index < static_cast<int>(std::size(MainButtons)); ++index)
        if (name == MainButtons[index].name)
            return index;
    return -1;
}

// The command of the menu item or button of that name. Evaluated where the
// program is built, so that a name not in the tables does not build.
consteval MainCommand CommandOf(std::string_view name)
{
    if (const int item = MainMenuItemOrdinal(name); item >= 0)
        return MainMenuItemAt(item)->command;
    if (const int button = MainButtonIndex(name); button >= 0)
        return MainButtons[button].command;
    throw "no menu item or button of that name";
}

// What only the window can do; the rest of every command is below it.
class MainCommandWindow {
public:
    toolkit::FileDialog OpenDialog1{toolkit::FileDialogKind::Open};
    toolkit::FileDialog SaveDialog1{toolkit::FileDialogKind::Save};

protected:
    ~MainCommandWindow() = default;

private:
    friend void RunMainCommand(MainCommand command, MainCommandWindow& window);
    // Ends the message loop: no question, nothing saved.
    virtual void EndProgram() = 0;
    // Modal, after the view has been filled.
    virtual void ShowConfigurationView() = 0;
    virtual void ShowAboutWindow() = 0;
};

// The one way from a menu item, a shortcut, a button or a handler to its command.
void RunMainCommand(MainCommand command, MainCommandWindow& window);
