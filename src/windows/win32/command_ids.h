#pragma once

#include <string_view>

#include "main_menu/main_menu.h"
#include "toolkit/win32/busy_box_ids.h"

// The ids that WM_COMMAND carries for the windows' menu items and buttons, and
// the window class names. A program that drives Durvan from outside uses the
// same ones.
namespace command_id {

// The main window's menu items and buttons are numbered after the main menu's
// tables: the items from FirstMenuItem on, in the order of the menu bar and
// without the separators, the buttons from FirstButton on, left to right.
enum Main : unsigned short {
    FirstMenuItem = 101,
    FirstButton = 201,
    StatusBar1 = 250,
};

// The id of the main window's menu item or button of that name; a name not in
// the tables does not build.
consteval int MainId(std::string_view name)
{
    if (const int item = MainMenuItemOrdinal(name); item >= 0)
        return FirstMenuItem + item;
    if (const int button = MainButtonIndex(name); button >= 0)
        return FirstButton + button;
    throw "no menu item or button of that name";
}

enum Raport : unsigned short {
    ZamknijRaport = 301,
    Refresh,
    CzytajNowy,
    Czcionka1,
    RaportMemo1 = 350,
    // The text area's context menu.
    CopyText = 360,
    SelectAllText,
    NextMessage,
    PreviousMessage,
    FindText,
    MessagesOnly,
    // The find bar under the text, and its keys.
    FindLabel = 370,
    FindField,
    FindResult,
    FindNext,
    FindPrevious,
};

enum Config : unsigned short { ConfigButton1 = 401, ConfigMemo1, ConfigFileLabel };

enum About : unsigned short { Zamknij = 501, AboutMemo1 };

} // namespace command_id

namespace window_class {

inline constexpr const wchar_t* Main = L"TMain_Form";
inline constexpr const wchar_t* Raport = L"TRaport_Form";
inline constexpr const wchar_t* Config = L"TConfig_Form";
inline constexpr const wchar_t* About = L"TAbout_Form";
inline constexpr const wchar_t* ReportView = L"TReportView";

} // namespace window_class
