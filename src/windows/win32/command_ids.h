#pragma once

#include "toolkit/win32/busy_box_ids.h"

// The ids that WM_COMMAND carries for the windows' menu items and buttons, and
// the window class names. A program that drives Durvan from outside uses the
// same ones.
namespace command_id {

enum Main : unsigned short {
    NoweZadanie = 101,
    OtworzZadanie,
    Koniec1,
    Uruchom_edytor,
    Kompiluj1,
    Uruchom1,
    RaportKompilacji,
    Szukajedytora1,
    Szukajkompilatora1,
    SzukajArcobatReadera,
    SzukajOpisuBibliotek,
    SzukajOpisuJezyka,
    SzukajOpisuKompilatora,
    ZapiszKonfiguracje,
    PokazKonfiguracje,
    Pomoc1,
    Pomocopisjzyka1,
    Pomocopis1,
    Oprogramie1,

    BtnNoweZadanie = 201,
    BtnCzytajZadanie,
    BtnGoTo_edytor,
    BtnKompiluj,
    BtnUruchom,
    OpisBibliotek,
    OpisJezyka,
    OpisKompilatora,

    StatusBar1 = 250,
};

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
