/*
 * Builds the program's main window from the tables of menus and buttons and turns every choice
 * made in it into a command run on the window itself. An entry's control id is its place in its
 * table added to a first id, so the code that creates menus, accelerators and buttons must count
 * exactly as Command does when it goes back from the id to the entry. The constructor makes the
 * window first and the status bar last, and only then registers for panel texts. Slow preparations
 * wait for the first paint, which starts a timer that does them once.
 */
#include "windows/win32/Main_Unit.h"

#include <commctrl.h>

#include <cwctype>
#include <iterator>
#include <string>
#include <vector>

#include "platform/win32/compiler_console.h"
#include "platform/win32/wide_text.h"
#include "toolkit/toolkit.h"
#include "toolkit/win32/controls.h"
#include "windows/win32/About_Unit.h"
#include "windows/win32/Config_Unit.h"
#include "windows/win32/Raport_Unit.h"
#include "windows/win32/command_ids.h"
#include "windows/win32/forms.h"

namespace id = command_id;
using namespace main_window;

namespace {

std::wstring Wide(const char* text) { return platform::WideFromUtf8(text); }

// WM_TIMER carries this number in wParam, so it must differ from the number of any other timer set
// on this window.
constexpr UINT_PTR StartUpWorkTimer = 1;

WORD VirtualKey(Shortcut shortcut)
{
    // The virtual key code of a letter is its capital's character code, so the letter is used as
    // it stands. Function keys count from one: 5 gives VK_F1 + 4, which is VK_F5.
    return shortcut.controlLetter ? static_cast<WORD>(shortcut.controlLetter)
                                  : static_cast<WORD>(VK_F1 + shortcut.functionKey - 1);
}

// The menu items that are not separators, each with its id, in the order of the menu bar.
template <typename Each>
void ForEachMenuItem(Each each)
{
    // Separators use up no id: for an item, a separator and an item the ids are FirstMenuItem and
    // FirstMenuItem + 1. CreateMenus counts the same way, and a change to one must be made in
    // both, or a shortcut would run another item's command.
    int itemId = id::FirstMenuItem;
    for (const MainMenu& menu : MainMenus)
        for (const MainMenuItem& item : menu.items)
            if (!item.IsSeparator())
                each(item, itemId++);
}

// A button's picture is the icon resource named after its file, as durvan.rc has it.
std::wstring PictureResource(const char* picture)
{
    std::wstring name = Wide(picture);
    for (wchar_t& letter : name)
        letter = static_cast<wchar_t>(std::towupper(letter));
    return name;
}

} // namespace

TMain_Form::TMain_Form()
{
    // A single, fixed border: no sizing edge, no maximise box.
    CreateForm(window_class::Main, L"Durvan", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0,
               ClientWidth, ClientHeight, nullptr, CreateMenus());
    // The outer size depends on the system's borders, caption and menu height, so it is measured
    // after the window exists. The rectangle passed on keeps that size and changes only the top
    // left corner.
    RECT frame;
    GetWindowRect(Handle(), &frame);
    PlaceInsideWorkArea(Handle(), RECT{FirstLeft, FirstTop, FirstLeft + frame.right - frame.left,
                                       FirstTop + frame.bottom - frame.top});
    CreateAccelerators();
    CreateButtons();
    CreateLabels();
    CreateStatusBar();
    // From here on texts may arrive at any moment, and ShowStatusPanels needs statusBar_, so this
    // stays after CreateStatusBar.
    toolkit::ShowStatusPanelsIn(this);
}

TMain_Form::~TMain_Form()
{
    // Withdrawn first, so that no panel text is sent to a window object already being taken apart.
    // The menu bar needs no such care, as Windows destroys it with its window, but an accelerator
    // table belongs to no window and is freed here.
    toolkit::StopShowingStatusPanelsIn(this);
    if (accelerators_)
        DestroyAcceleratorTable(accelerators_);
}

HMENU TMain_Form::CreateMenus()
{
    HMENU bar = CreateMenu();
    int itemId = id::FirstMenuItem;
    for (const MainMenu& entry : MainMenus) {
        HMENU menu = CreatePopupMenu();
        for (const MainMenuItem& item : entry.items) {
            if (item.IsSeparator()) {
                AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
                continue;
            }
            std::wstring caption = Wide(item.caption);
            // The menu shows the shortcut after a tab; the accelerators below make it work.
            if (!item.shortcut.Empty())
                caption += L"\t" + platform::WideFromUtf8(ShortcutText(item.shortcut));
            // The id moves on only here, after the separators have been skipped, which keeps it in
            // step with ForEachMenuItem.
            AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(itemId++), caption.c_str());
        }
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), Wide(entry.caption).c_str());
    }
    return bar;
}

void TMain_Form::CreateAccelerators()
{
    std::vector<ACCEL> keys;
    ForEachMenuItem([&](const MainMenuItem& item, int itemId) {
        // FVIRTKEY makes the code a key and not a character. FCONTROL is added for letters only,
        // so a function key works without Ctrl.
        if (!item.shortcut.Empty())
            keys.push_back({static_cast<BYTE>(FVIRTKEY | (item.shortcut.controlLetter ? FCONTROL : 0)),
                            VirtualKey(item.shortcut), static_cast<WORD>(itemId)});
    });
    accelerators_ = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

void TMain_Form::CreateButtons()
{
    AddControl(Handle(), L"STATIC", L"", SS_ETCHEDHORZ, 0, 0, BevelWidth, 2, -1, nullptr);

    // Made before the buttons, because AddButton registers each one with it. The main window owns
    // it, so it goes when that window goes.
    toolTips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    for (int index = 0; index < static_cast<int>(std::size(MainButtons)); ++index)
        AddButton(MainButtons[index], id::FirstButton + index);
}

void TMain_Form::AddButton(const MainButton& entry, int buttonId)
{
    std::wstring hint = Wide(entry.hint);
    HWND button = AddControl(Handle(), L"BUTTON", hint, BS_PUSHBUTTON | BS_ICON | WS_TABSTOP, entry.left, ButtonTop,
                             ButtonSize, ButtonSize, buttonId, nullptr);
    // The picture drawn at the screen's scale, from the sizes the build made.
    auto* icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), PictureResource(entry.picture).c_str(),
                                               IMAGE_ICON, Scaled(PictureSize), Scaled(PictureSize), 0));
    SendMessageW(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));

    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // The tool is named by the button's handle, and the tooltip watches the button's mouse
    // messages by itself, so the message loop need not relay them.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    tool.lpszText = hint.data();
    SendMessageW(toolTips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void TMain_Form::CreateLabels()
{
    HFONT captionFont = DesignFont(L"MS Sans Serif", LabelHeight, true);
    for (const MainButton& button : MainButtons) {
        if (!button.label)
            continue;
        // The label's left edge is worked out from the width of its text in the font really used,
        // so the text is measured before the label is made.
        const std::wstring text = Wide(button.label);
        AddLabel(Handle(), text.c_str(), LabelLeft(button, TextSize(text.c_str(), captionFont).cx), LabelTop,
                 captionFont);
    }
    // The handle is kept because OnCtlColorStatic knows this label by it.
    navyLabel_ = AddLabel(Handle(), Wide(DocumentsLabel).c_str(), DocumentsLabelLeft, LabelTop,
                          DesignFont(L"MS Sans Serif", LabelHeight));
}

void TMain_Form::CreateStatusBar()
{
    statusBar_ = CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | SBT_TOOLTIPS, 0, 0, 0, 0, Handle(),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id::StatusBar1)),
                                 GetModuleHandleW(nullptr), nullptr);
    SendMessageW(statusBar_, WM_SETFONT, reinterpret_cast<WPARAM>(DesignFont(L"MS Sans Serif", 11)), FALSE);
    // The new minimum height takes effect with the WM_SIZE that follows, which also makes the bar,
    // created with no size, place itself along the window's bottom edge.
    SendMessageW(statusBar_, SB_SETMINHEIGHT, static_cast<WPARAM>(Scaled(StatusBarHeight) - 2), 0);
    SendMessageW(statusBar_, WM_SIZE, 0, 0);
    int rightEdges[3];
    // SB_SETPARTS wants right edges, not widths: widths of 100, 50 and 70 give 100, 150 and 220.
    // The sum is kept unscaled and each edge scaled from it, so rounding errors do not add up.
    int right = 0;
    for (int i = 0; i < 3; ++i)
        rightEdges[i] = Scaled(right += toolkit::StatusPanelWidths[i]);
    SendMessageW(statusBar_, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(rightEdges));
    ShowStatusPanels(toolkit::FirstStatusPanels());
}

void TMain_Form::ShowStatusPanels(const toolkit::StatusPanelTexts& texts)
{
    const std::string* shown[3] = {&texts.file, &texts.compiler, &texts.editor};
    // Measured off the screen: the text is drawn nowhere that shows.
    HDC context = CreateCompatibleDC(nullptr);
    // The bar's own font must be selected, or the measured width would not match what the bar
    // draws.
    HGDIOBJ previous = SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(statusBar_, WM_GETFONT, 0, 0)));
    for (int i = 0; i < 3; ++i) {
        // The status bar cuts a long text without a sign: it is cut here,
        // with an ellipsis, to the part's inside.
        RECT part{};
        SendMessageW(statusBar_, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&part));
        part.right -= 2 * Scaled(3);
        std::wstring text = platform::WideFromUtf8(*shown[i]);
        // DT_MODIFYSTRING may write up to four characters more than the text had, so there must be
        // room for them. The added zeros also end the text, so neither the drawing nor the c_str()
        // below reads into the spare room.
        text.resize(text.size() + 4, L'\0');
        DrawTextW(context, text.data(), -1, &part,
                  DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_MODIFYSTRING);
        SendMessageW(statusBar_, SB_SETTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.c_str()));
    }
    // The font belongs to the status bar, so it is taken out of the context before the context is
    // deleted.
    SelectObject(context, previous);
    DeleteDC(context);
    SendMessageW(statusBar_, SB_SETTIPTEXTW, 0, reinterpret_cast<LPARAM>(platform::WideFromUtf8(texts.fileTip).c_str()));
}

// A key that matches an accelerator is used up there, and the form's own key handling sees only
// what is left.
bool TMain_Form::TranslateKeys(MSG& message)
{
    // The menu's shortcuts work wherever the focus is in the window.
    return TranslateAcceleratorW(Handle(), accelerators_, &message) || Form::TranslateKeys(message);
}

LRESULT TMain_Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLORSTATIC:
        // A null brush means the label has no colour of its own here, and the message goes on to
        // Form.
        if (const auto brush = OnCtlColorStatic(reinterpret_cast<HDC>(wParam), reinterpret_cast<HWND>(lParam)))
            return reinterpret_cast<LRESULT>(brush);
        break;
    // Returning here keeps the message from the default handling, which would destroy the window
    // at once.
    case WM_CLOSE: OnClose(); return 0;
    // OnPaint draws nothing and does not validate the window, so Form must still get the message.
    // Returning 0 here would make Windows send WM_PAINT again and again.
    case WM_PAINT: OnPaint(); break;
    case WM_TIMER:
        if (wParam == StartUpWorkTimer) {
            OnStartUpWork();
            return 0;
        }
        break;
    }
    return Form::HandleMessage(message, wParam, lParam);
}

// A timer, not a posted message: it comes only once the queue is empty, so
// after the children have painted and after the thread's first wait, where
// Wine puts the painted window on the screen.
void TMain_Form::OnPaint()
{
    if (startUpWorkPlanned_)
        return;
    // Set at the first paint and not cleared afterwards, so later repaints start no second timer.
    startUpWorkPlanned_ = true;
    SetTimer(Handle(), StartUpWorkTimer, USER_TIMER_MINIMUM, nullptr);
}

// The compiler's console costs a process start and the boxes a compile ends
// with their controls: made while the user looks at the window, not on the
// first click. A compile before this made them already.
void TMain_Form::OnStartUpWork()
{
    // A timer repeats until it is killed. It is stopped before the work, so that a message loop
    // run during the work cannot start it again.
    KillTimer(Handle(), StartUpWorkTimer);
    platform::UseCompilerConsole();
    toolkit::UI().PrepareBoxes();
}

HBRUSH TMain_Form::OnCtlColorStatic(HDC context, HWND control)
{
    if (control != navyLabel_)
        return nullptr;
    SetTextColor(context, CaptionBlueOn(GetSysColor(COLOR_BTNFACE)));
    // The text's background must match the brush returned, or the letters would stand in a box of
    // another colour. The brush belongs to the system and must not be deleted.
    SetBkColor(context, GetSysColor(COLOR_BTNFACE));
    return GetSysColorBrush(COLOR_BTNFACE);
}

// Closing the main window ends the program, without a question.
void TMain_Form::OnClose() { Koniec1Click(); }

// A menu item, its accelerator or a button: the command of the table at its id.
void TMain_Form::Command(int commandId)
{
    // Menu ids are tried first; where the table has no such item, the id is tried as a button's.
    // FirstButton + 2 runs the command of MainButtons[2], and an id that fits neither does
    // nothing.
    if (const int item = commandId - id::FirstMenuItem; item >= 0 && MainMenuItemAt(item))
        RunMainCommand(MainMenuItemAt(item)->command, *this);
    else if (const int button = commandId - id::FirstButton; button >= 0 && button < int(std::size(MainButtons)))
        RunMainCommand(MainButtons[button].command, *this);
}

// This only posts WM_QUIT and returns, so code after the call still runs and the window still
// exists until the message loop ends.
void TMain_Form::EndProgram() { PostQuitMessage(0); }
void TMain_Form::ShowConfigurationView()
{
    // Filled anew before each showing, so paths changed since the last one appear.
    ShowConfig();
    Config_Form->ShowModal();
}
void TMain_Form::ShowAboutWindow() { About_Form->ShowModal(); }

// Each of these handlers finds its command by the name in the string, where Command finds it by
// id. The string must stay the name the tables use.
void TMain_Form::NoweZadanieClick() { RunMainCommand(CommandOf("NoweZadanie"), *this); }
void TMain_Form::BtnNoweZadanieClick() { RunMainCommand(CommandOf("BtnNoweZadanie"), *this); }
void TMain_Form::OtworzZadanieClick() { RunMainCommand(CommandOf("OtworzZadanie"), *this); }
void TMain_Form::BtnCzytajZadanieClick() { RunMainCommand(CommandOf("BtnCzytajZadanie"), *this); }
// OnClose calls this too, so the window's close box and this handler run one and the same command.
void TMain_Form::Koniec1Click() { RunMainCommand(CommandOf("Koniec1"), *this); }
void TMain_Form::Uruchom_edytorClick() { RunMainCommand(CommandOf("Uruchom_edytor"), *this); }
void TMain_Form::BtnGoTo_edytorClick() { RunMainCommand(CommandOf("BtnGoTo_edytor"), *this); }
void TMain_Form::Kompiluj1Click() { RunMainCommand(CommandOf("Kompiluj1"), *this); }
void TMain_Form::BtnKompilujClick() { RunMainCommand(CommandOf("BtnKompiluj"), *this); }
void TMain_Form::Uruchom1Click() { RunMainCommand(CommandOf("Uruchom1"), *this); }
void TMain_Form::BtnUruchomClick() { RunMainCommand(CommandOf("BtnUruchom"), *this); }
void TMain_Form::RaportKompilacjiClick() { RunMainCommand(CommandOf("RaportKompilacji"), *this); }
void TMain_Form::Szukajedytora1Click() { RunMainCommand(CommandOf("Szukajedytora1"), *this); }
void TMain_Form::Szukajkompilatora1Click() { RunMainCommand(CommandOf("Szukajkompilatora1"), *this); }
void TMain_Form::SzukajArcobatReaderaClick() { RunMainCommand(CommandOf("SzukajArcobatReadera"), *this); }
void TMain_Form::SzukajOpisuBibliotekClick() { RunMainCommand(CommandOf("SzukajOpisuBibliotek"), *this); }
void TMain_Form::SzukajOpisuJezykaClick() { RunMainCommand(CommandOf("SzukajOpisuJezyka"), *this); }
void TMain_Form::SzukajOpisuKompilatoraClick() { RunMainCommand(CommandOf("SzukajOpisuKompilatora"), *this); }
void TMain_Form::ZapiszKonfiguracjeClick() { RunMainCommand(CommandOf("ZapiszKonfiguracje"), *this); }
void TMain_Form::PokazKonfiguracjeClick() { RunMainCommand(CommandOf("PokazKonfiguracje"), *this); }
void TMain_Form::Pomoc1Click() { RunMainCommand(CommandOf("Pomoc1"), *this); }
void TMain_Form::OpisBibliotekClick() { RunMainCommand(CommandOf("OpisBibliotek"), *this); }
void TMain_Form::Pomocopisjzyka1Click() { RunMainCommand(CommandOf("Pomocopisjzyka1"), *this); }
void TMain_Form::OpisJezykaClick() { RunMainCommand(CommandOf("OpisJezyka"), *this); }
void TMain_Form::Pomocopis1Click() { RunMainCommand(CommandOf("Pomocopis1"), *this); }
void TMain_Form::OpisKompilatoraClick() { RunMainCommand(CommandOf("OpisKompilatora"), *this); }
void TMain_Form::Oprogramie1Click() { RunMainCommand(CommandOf("Oprogramie1"), *this); }
