#pragma once

#include <span>
#include <string>
#include <string_view>

#include "toolkit/file_dialog.h"

// The main window's menus and picture buttons, and the one way from any of
// them to its command. Header only up to the dispatch, so that a program that
// drives the window from outside reads the same table.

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

// Ctrl with a letter, or a function key; neither: no shortcut.
struct Shortcut {
    char controlLetter = 0;
    int functionKey = 0;

    constexpr bool Empty() const { return !controlLetter && !functionKey; }
};

constexpr Shortcut Ctrl(char letter) { return {letter, 0}; }
constexpr Shortcut F(int number) { return {0, number}; }

// "Ctrl+N", "F9", or empty.
inline std::string ShortcutText(Shortcut shortcut)
{
    if (shortcut.controlLetter)
        return std::string("Ctrl+") + shortcut.controlLetter;
    if (shortcut.functionKey)
        return "F" + std::to_string(shortcut.functionKey);
    return {};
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
    {"BtnNoweZadanie", 8, "Nowy plik", "new_file", MainCommand::NewSourceFile},
    {"BtnCzytajZadanie", 72, "Czytaj plik z dysku", "open_file", MainCommand::OpenSourceFile},
    {"BtnGoTo_edytor", 136, "Uruchom edytor", "editor", MainCommand::EditSourceFile},
    {"BtnKompiluj", 200, "Kompiluj program", "compile", MainCommand::Compile},
    {"BtnUruchom", 264, "Uruchom skompilowany program", "run", MainCommand::RunProgram},
    {"OpisBibliotek", 360, "Opis bibliotek (RTL)", "library_doc", MainCommand::LibraryDoc},
    {"OpisJezyka", 424, "Opis jezyka", "language_doc", MainCommand::LanguageDoc},
    {"OpisKompilatora", 488, "Opis kompilatora", "compiler_doc", MainCommand::CompilerDoc},
};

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

// What only the window can do; the rest of every command is below it.
class MainCommandWindow {
public:
    toolkit::FileDialog OpenDialog1{toolkit::FileDialogKind::Open};
    toolkit::FileDialog SaveDialog1{toolkit::FileDialogKind::Save};

protected:
    ~MainCommandWindow() = default;

private:
    friend void RunMainCommand(MainCommand command, MainCommandWindow& window);
    virtual void EndProgram() = 0;
    virtual void ShowCompileReportWindow() = 0;
    // Modal, after the view has been filled.
    virtual void ShowConfigurationView() = 0;
    virtual void ShowAboutWindow() = 0;
};

// The one way from a menu item, a shortcut, a button or a handler to its command.
void RunMainCommand(MainCommand command, MainCommandWindow& window);
