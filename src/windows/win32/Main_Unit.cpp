#include "windows/win32/Main_Unit.h"

#include <commctrl.h>

#include <iterator>

#include "commands/compile.h"
#include "commands/configuration.h"
#include "commands/launcher.h"
#include "commands/source_files.h"
#include "commands/tool_location.h"
#include "platform/win32/wide_text.h"
#include "windows/win32/About_Unit.h"
#include "windows/win32/Config_Unit.h"
#include "windows/win32/Raport_Unit.h"
#include "windows/win32/command_ids.h"
#include "toolkit/win32/controls.h"
#include "windows/win32/forms.h"
#include "windows/win32/resource_ids.h"

namespace id = command_id;

namespace {

constexpr int ButtonTop = 8;
constexpr int ButtonSize = 56;
constexpr int PictureSize = 55;
constexpr int CaptionTop = 64;
constexpr int StatusBarHeight = 24;
constexpr int PanelWidths[3] = {150, 150, 200};

struct MenuItem {
    int id;              // 0: a separator
    const wchar_t* caption;
};

HMENU PopupMenu(std::initializer_list<MenuItem> items)
{
    HMENU menu = CreatePopupMenu();
    for (const MenuItem& item : items)
        if (item.id)
            AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(item.id), item.caption);
        else
            AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    return menu;
}

} // namespace

TMain_Form::TMain_Form()
{
    // A single, fixed border: no sizing edge, no maximise box.
    CreateForm(window_class::Main, L"Durvan", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0,
               ClientWidth, ClientHeight, nullptr, CreateMenus());
    RECT frame;
    GetWindowRect(Handle(), &frame);
    PlaceInsideWorkArea(Handle(), RECT{Left, Top, Left + frame.right - frame.left, Top + frame.bottom - frame.top});
    CreateAccelerators();
    CreateButtons();
    CreateLabels();
    CreateStatusBar();
}

TMain_Form::~TMain_Form()
{
    if (accelerators_)
        DestroyAcceleratorTable(accelerators_);
}

HMENU TMain_Form::CreateMenus()
{
    HMENU bar = CreateMenu();
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(PopupMenu({
                                   {id::NoweZadanie, L"&Nowy plik\tCtrl+N"},
                                   {id::OtworzZadanie, L"&Otwórz plik\tCtrl+O"},
                                   {0, nullptr},
                                   {id::Koniec1, L"&Koniec\tCtrl+K"},
                               })),
                L"&Pliki");
    AppendMenuW(bar, MF_POPUP,
                reinterpret_cast<UINT_PTR>(PopupMenu({{id::Uruchom_edytor, L"Uruchom &edytor\tCtrl+E"}})),
                L"&Edytor");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(PopupMenu({
                                   {id::Kompiluj1, L"&Kompiluj program\tF9"},
                                   {id::Uruchom1, L"&Uruchom program\tF10"},
                                   {id::RaportKompilacji, L"Kompletny &raport kompilacji"},
                               })),
                L"&Kompilacja");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(PopupMenu({
                                   {id::Szukajedytora1, L"Szukaj edytora"},
                                   {id::Szukajkompilatora1, L"Szukaj kompilatora"},
                                   {0, nullptr},
                                   {id::SzukajArcobatReadera, L"Szukaj \"help reader'a\""},
                                   {id::SzukajOpisuBibliotek, L"Szukaj opisu bibliotek"},
                                   {id::SzukajOpisuJezyka, L"Szukaj opisu języka"},
                                   {id::SzukajOpisuKompilatora, L"Szukaj opisu kompilatora"},
                                   {0, nullptr},
                                   {id::ZapiszKonfiguracje, L"Zapisz konfigurację"},
                                   {id::PokazKonfiguracje, L"Pokaż konfigurację"},
                               })),
                L"Konfiguracja");
    AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(PopupMenu({
                                   {id::Pomoc1, L"Opis &bibliotek (RTL)\tF1"},
                                   {id::Pomocopisjzyka1, L"Opis &języka\tF11"},
                                   {id::Pomocopis1, L"Opis &kompilatora\tF12"},
                                   {0, nullptr},
                                   {id::Oprogramie1, L"&O programie..."},
                               })),
                L"&Info");
    return bar;
}

void TMain_Form::CreateAccelerators()
{
    ACCEL keys[] = {
        {FVIRTKEY | FCONTROL, 'N', id::NoweZadanie},
        {FVIRTKEY | FCONTROL, 'O', id::OtworzZadanie},
        {FVIRTKEY | FCONTROL, 'K', id::Koniec1},
        {FVIRTKEY | FCONTROL, 'E', id::Uruchom_edytor},
        {FVIRTKEY, VK_F9, id::Kompiluj1},
        {FVIRTKEY, VK_F10, id::Uruchom1},
        {FVIRTKEY, VK_F1, id::Pomoc1},
        {FVIRTKEY, VK_F11, id::Pomocopisjzyka1},
        {FVIRTKEY, VK_F12, id::Pomocopis1},
    };
    accelerators_ = CreateAcceleratorTableW(keys, static_cast<int>(std::size(keys)));
}

void TMain_Form::CreateButtons()
{
    AddControl(Handle(), L"STATIC", L"", SS_ETCHEDHORZ, 0, 0, 617, 2, -1, nullptr);

    toolTips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    AddButton(id::BtnNoweZadanie, 8, L"Nowy plik", PICTURE_NEW_FILE);
    AddButton(id::BtnCzytajZadanie, 72, L"Czytaj plik z dysku", PICTURE_OPEN_FILE);
    AddButton(id::BtnGoTo_edytor, 136, L"Uruchom edytor", PICTURE_EDITOR);
    AddButton(id::BtnKompiluj, 200, L"Kompiluj program", PICTURE_COMPILE);
    AddButton(id::BtnUruchom, 264, L"Uruchom skompilowany program", PICTURE_RUN);
    AddButton(id::OpisBibliotek, 360, L"Opis bibliotek (RTL)", PICTURE_LIBRARY_DOC);
    AddButton(id::OpisJezyka, 424, L"Opis jezyka", PICTURE_LANGUAGE_DOC);
    AddButton(id::OpisKompilatora, 488, L"Opis kompilatora", PICTURE_COMPILER_DOC);
}

void TMain_Form::AddButton(int buttonId, int left, const wchar_t* hint, int picture)
{
    HWND button = AddControl(Handle(), L"BUTTON", hint, BS_PUSHBUTTON | BS_ICON | WS_TABSTOP, left, ButtonTop,
                             ButtonSize, ButtonSize, buttonId, nullptr);
    // The picture drawn at the screen's scale, from the sizes the build made.
    auto* icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(picture), IMAGE_ICON,
                                               Scaled(PictureSize), Scaled(PictureSize), 0));
    SendMessageW(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));

    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.lpszText = const_cast<wchar_t*>(hint);
    SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TMain_Form::CreateLabels()
{
    struct Caption {
        int buttonLeft;
        const wchar_t* text;
    };
    HFONT captionFont = DesignFont(L"MS Sans Serif", 13, true);
    for (const Caption& caption : {Caption{8, L"Start"}, Caption{72, L"Czytaj"}, Caption{136, L"Edytuj"},
                                   Caption{200, L"Kompiluj"}, Caption{264, L"Uruchom"}}) {
        const SIZE size = TextSize(caption.text, captionFont);
        AddLabel(Handle(), caption.text, caption.buttonLeft + (ButtonSize - size.cx) / 2, CaptionTop, captionFont);
    }
    navyLabel_ = AddLabel(Handle(), L"Opisy języka i kompilatora", 368, CaptionTop, DesignFont(L"MS Sans Serif", 13));
}

void TMain_Form::CreateStatusBar()
{
    statusBar_ = CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | SBT_TOOLTIPS, 0, 0, 0, 0, Handle(),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id::StatusBar1)),
                                 GetModuleHandleW(nullptr), nullptr);
    SendMessageW(statusBar_, WM_SETFONT, reinterpret_cast<WPARAM>(DesignFont(L"MS Sans Serif", 11)), FALSE);
    SendMessageW(statusBar_, SB_SETMINHEIGHT, static_cast<WPARAM>(Scaled(StatusBarHeight) - 2), 0);
    SendMessageW(statusBar_, WM_SIZE, 0, 0);
    int rightEdges[3];
    int right = 0;
    for (int i = 0; i < 3; ++i)
        rightEdges[i] = Scaled(right += PanelWidths[i]);
    SendMessageW(statusBar_, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(rightEdges));
    SetStatusPanels("Plik:", "Kompilator:", "Edytor:");
}

void TMain_Form::SetStatusPanels(const std::string& file, const std::string& compiler, const std::string& editor)
{
    const std::string* texts[3] = {&file, &compiler, &editor};
    // Measured off the screen: the text is drawn nowhere that shows.
    HDC context = CreateCompatibleDC(nullptr);
    HGDIOBJ previous = SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(statusBar_, WM_GETFONT, 0, 0)));
    for (int i = 0; i < 3; ++i) {
        // The status bar cuts a long text without a sign: it is cut here,
        // with an ellipsis, to the part's inside.
        RECT part{};
        SendMessageW(statusBar_, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&part));
        part.right -= 2 * Scaled(3);
        std::wstring text = platform::WideFromUtf8(*texts[i]);
        text.resize(text.size() + 4, L'\0');
        DrawTextW(context, text.data(), -1, &part,
                  DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_MODIFYSTRING);
        SendMessageW(statusBar_, SB_SETTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.c_str()));
    }
    SelectObject(context, previous);
    DeleteDC(context);
}

void TMain_Form::SetStatusFileTip(const std::string& path)
{
    SendMessageW(statusBar_, SB_SETTIPTEXTW, 0, reinterpret_cast<LPARAM>(platform::WideFromUtf8(path).c_str()));
}

std::string TMain_Form::PanelText(int index) const
{
    const auto length = LOWORD(SendMessageW(statusBar_, SB_GETTEXTLENGTHW, static_cast<WPARAM>(index), 0));
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(statusBar_, SB_GETTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return platform::Utf8FromWide(text);
}

bool TMain_Form::TranslateKeys(MSG& message)
{
    // The menu's shortcuts work wherever the focus is in the window.
    return TranslateAcceleratorW(Handle(), accelerators_, &message) || Form::TranslateKeys(message);
}

LRESULT TMain_Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLORSTATIC:
        if (const auto brush = OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
            return reinterpret_cast<LRESULT>(brush);
        break;
    case WM_CLOSE: OnClose(); return 0;
    }
    return Form::HandleMessage(message, wParam, lParam);
}

HBRUSH TMain_Form::OnCtlColorStatic(HDC context, HWND control)
{
    if (control != navyLabel_)
        return nullptr;
    SetTextColor(context, CaptionBlueOn(GetSysColor(COLOR_BTNFACE)));
    SetBkColor(context, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

// Closing the main window ends the program, without a question.
void TMain_Form::OnClose() { Koniec1Click(); }

void TMain_Form::Command(int commandId)
{
    using Handler = void (TMain_Form::*)();
    struct Binding {
        int id;
        Handler handler;
    };
    static const Binding bindings[] = {
        {id::NoweZadanie, &TMain_Form::NoweZadanieClick},
        {id::BtnNoweZadanie, &TMain_Form::BtnNoweZadanieClick},
        {id::OtworzZadanie, &TMain_Form::OtworzZadanieClick},
        {id::BtnCzytajZadanie, &TMain_Form::BtnCzytajZadanieClick},
        {id::Koniec1, &TMain_Form::Koniec1Click},
        {id::Uruchom_edytor, &TMain_Form::Uruchom_edytorClick},
        {id::BtnGoTo_edytor, &TMain_Form::BtnGoTo_edytorClick},
        {id::Kompiluj1, &TMain_Form::Kompiluj1Click},
        {id::BtnKompiluj, &TMain_Form::BtnKompilujClick},
        {id::Uruchom1, &TMain_Form::Uruchom1Click},
        {id::BtnUruchom, &TMain_Form::BtnUruchomClick},
        {id::RaportKompilacji, &TMain_Form::RaportKompilacjiClick},
        {id::Szukajedytora1, &TMain_Form::Szukajedytora1Click},
        {id::Szukajkompilatora1, &TMain_Form::Szukajkompilatora1Click},
        {id::SzukajArcobatReadera, &TMain_Form::SzukajArcobatReaderaClick},
        {id::SzukajOpisuBibliotek, &TMain_Form::SzukajOpisuBibliotekClick},
        {id::SzukajOpisuJezyka, &TMain_Form::SzukajOpisuJezykaClick},
        {id::SzukajOpisuKompilatora, &TMain_Form::SzukajOpisuKompilatoraClick},
        {id::ZapiszKonfiguracje, &TMain_Form::ZapiszKonfiguracjeClick},
        {id::PokazKonfiguracje, &TMain_Form::PokazKonfiguracjeClick},
        {id::Pomoc1, &TMain_Form::Pomoc1Click},
        {id::OpisBibliotek, &TMain_Form::OpisBibliotekClick},
        {id::Pomocopisjzyka1, &TMain_Form::Pomocopisjzyka1Click},
        {id::OpisJezyka, &TMain_Form::OpisJezykaClick},
        {id::Pomocopis1, &TMain_Form::Pomocopis1Click},
        {id::OpisKompilatora, &TMain_Form::OpisKompilatoraClick},
        {id::Oprogramie1, &TMain_Form::Oprogramie1Click},
    };
    for (const Binding& binding : bindings)
        if (binding.id == commandId)
            (this->*binding.handler)();
}

void TMain_Form::NoweZadanieClick() { NewSourceFile(SaveDialog1); }
void TMain_Form::BtnNoweZadanieClick() { NewSourceFile(SaveDialog1); }
void TMain_Form::OtworzZadanieClick() { OpenSourceFile(OpenDialog1); }
void TMain_Form::BtnCzytajZadanieClick() { OpenSourceFile(OpenDialog1); }
void TMain_Form::Koniec1Click() { PostQuitMessage(0); }
void TMain_Form::Uruchom_edytorClick() { EditSourceFile(); }
void TMain_Form::BtnGoTo_edytorClick() { EditSourceFile(); }
void TMain_Form::Kompiluj1Click() { CompileSourceFile(); }
void TMain_Form::BtnKompilujClick() { CompileSourceFile(); }
void TMain_Form::Uruchom1Click() { RunProgram(); }
void TMain_Form::BtnUruchomClick() { RunProgram(); }
void TMain_Form::RaportKompilacjiClick() { ShowCompileReport(); }
void TMain_Form::Szukajedytora1Click() { LocateTool(LocatedTool::Editor, OpenDialog1); }
void TMain_Form::Szukajkompilatora1Click() { LocateTool(LocatedTool::Compiler, OpenDialog1); }
void TMain_Form::SzukajArcobatReaderaClick() { LocateTool(LocatedTool::HelpReader, OpenDialog1); }
void TMain_Form::SzukajOpisuBibliotekClick() { LocateTool(LocatedTool::LibraryDoc, OpenDialog1); }
void TMain_Form::SzukajOpisuJezykaClick() { LocateTool(LocatedTool::LanguageDoc, OpenDialog1); }
void TMain_Form::SzukajOpisuKompilatoraClick() { LocateTool(LocatedTool::CompilerDoc, OpenDialog1); }
void TMain_Form::ZapiszKonfiguracjeClick() { SaveConfiguration(); }
void TMain_Form::PokazKonfiguracjeClick()
{
    ShowConfig();
    Config_Form->ShowModal();
}
void TMain_Form::Pomoc1Click() { OpenReferenceDocument(ReferenceDocument::Library); }
void TMain_Form::OpisBibliotekClick() { OpenReferenceDocument(ReferenceDocument::Library); }
void TMain_Form::Pomocopisjzyka1Click() { OpenReferenceDocument(ReferenceDocument::Language); }
void TMain_Form::OpisJezykaClick() { OpenReferenceDocument(ReferenceDocument::Language); }
void TMain_Form::Pomocopis1Click() { OpenReferenceDocument(ReferenceDocument::Compiler); }
void TMain_Form::OpisKompilatoraClick() { OpenReferenceDocument(ReferenceDocument::Compiler); }
void TMain_Form::Oprogramie1Click() { About_Form->ShowModal(); }
