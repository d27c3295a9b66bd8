/*
 * Builds the main window out of the tables MainMenus and MainButtons and turns its commands into
 * calls of RunMainCommand. Ids are not stored in the tables: they are counted up from the first
 * item and the first button, and Command subtracts the same start to find the entry again. The
 * menus, the shortcuts and the lookup must therefore agree on the order and on what is counted.
 * The status bar is filled by SetStatusPanels, which measures each text against its panel and
 * shortens it.
 */
#include "windows_win32/Main_Unit.h"

#include <commctrl.h>

#include <iterator>
#include <string>
#include <vector>

#include "platform/win32/wide_text.h"
#include "windows_win32/About_Unit.h"
#include "windows_win32/Config_Unit.h"
#include "windows_win32/Raport_Unit.h"
#include "windows_win32/command_ids.h"
#include "windows_win32/controls.h"
#include "windows_win32/forms.h"
#include "windows_win32/resource_ids.h"

namespace id = command_id;

namespace {

constexpr int ButtonTop = 8;
constexpr int ButtonSize = 56;
constexpr int PictureSize = 55;
constexpr int CaptionTop = 64;
constexpr int StatusBarHeight = 24;
// Widths of the single panels before scaling; CreateStatusBar adds them up into right edges.
constexpr int PanelWidths[3] = {150, 150, 200};

// The menu items' ids follow the table, from the first item on; so do the
// buttons' and their pictures'.
static_assert(id::NoweZadanie + MainMenuItemOrdinal("Oprogramie1") == id::Oprogramie1);
// Nothing may follow Oprogramie1, so the menu ids end exactly at that constant.
static_assert(MainMenuItemAt(MainMenuItemOrdinal("Oprogramie1") + 1) == nullptr);
// With n buttons the last id lies n - 1 after the first. A button added to the table without its
// id, or without its picture below, stops the build.
static_assert(id::BtnNoweZadanie + std::size(MainButtons) - 1 == id::OpisKompilatora);
static_assert(PICTURE_NEW_FILE + std::size(MainButtons) - 1 == PICTURE_COMPILER_DOC);

std::wstring Wide(const char* text) { return platform::WideFromUtf8(text); }

// For a letter the virtual key equals its capital's character code, so controlLetter must be a
// capital. Function keys count from 1: key 9 gives VK_F1 + 9 - 1, which is VK_F9. An empty
// shortcut has no valid key here; CreateAccelerators leaves those out before calling.
WORD VirtualKey(Shortcut shortcut)
{
    return shortcut.controlLetter ? static_cast<WORD>(shortcut.controlLetter)
                                  : static_cast<WORD>(VK_F1 + shortcut.functionKey - 1);
}

} // namespace

TMain_Form::TMain_Form()
{
    // A single, fixed border: no sizing edge, no maximise box.
    CreateForm(window_class::Main, L"Durvan", WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX, 0,
               ClientWidth, ClientHeight, nullptr, CreateMenus());
    // The frame's outer size, as created, is kept and only its place is changed: a frame from 100
    // to 740 is 640 wide, so the wanted right edge is Left + 640.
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
    // The accelerator table is freed here because it does not go with the window, as the menu bar
    // does.
    if (accelerators_)
        DestroyAcceleratorTable(accelerators_);
}

// Gives the finished bar to CreateForm. An item's id is the start id plus the number of items
// before it, separators left out: item, separator, item take NoweZadanie and NoweZadanie + 1.
// CreateAccelerators has to count the same way.
HMENU TMain_Form::CreateMenus()
{
    HMENU bar = CreateMenu();
    int itemId = id::NoweZadanie;
    for (const MainMenu& entry : MainMenus) {
        HMENU menu = CreatePopupMenu();
        for (const MainMenuItem& item : entry.items) {
            if (item.IsSeparator()) {
                AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
                continue;
            }
            std::wstring caption = Wide(item.caption);
            // The part after the tab is set apart at the menu's right and is only text; the key
            // itself works through the accelerator table.
            if (!item.shortcut.Empty())
                caption += L"\t" + Wide(ShortcutText(item.shortcut).c_str());
            AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(itemId++), caption.c_str());
        }
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), Wide(entry.caption).c_str());
    }
    return bar;
}

// Walks the same table as CreateMenus, so that a key sends the same id as its menu item.
void TMain_Form::CreateAccelerators()
{
    std::vector<ACCEL> keys;
    int itemId = id::NoweZadanie;
    for (const MainMenu& entry : MainMenus)
        for (const MainMenuItem& item : entry.items) {
            if (item.IsSeparator())
                continue;
            // FVIRTKEY makes the key a virtual key code instead of a character. Letters need Ctrl
            // held down; function keys work alone.
            if (!item.shortcut.Empty())
                keys.push_back({static_cast<BYTE>(FVIRTKEY | (item.shortcut.controlLetter ? FCONTROL : 0)),
                                VirtualKey(item.shortcut), static_cast<WORD>(itemId)});
            // An item without a shortcut still uses up its id; counting only the items with keys
            // would shift every later shortcut to a wrong command.
            ++itemId;
        }
    accelerators_ = CreateAcceleratorTableW(keys.data(), static_cast<int>(keys.size()));
}

void TMain_Form::CreateButtons()
{
    AddControl(Handle(), L"STATIC", L"", SS_ETCHEDHORZ, 0, 0, 617, 2, -1, nullptr);

    // The tool tip window has to exist before the loop, since AddButton registers each button with
    // it.
    toolTips_ = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, Handle(), nullptr,
                                GetModuleHandleW(nullptr), nullptr);
    for (int index = 0; index < static_cast<int>(std::size(MainButtons)); ++index)
        AddButton(index);
}

// One index picks the table entry, the button's id and its picture, so all three must stay in the
// same order.
void TMain_Form::AddButton(int index)
{
    const MainButton& entry = MainButtons[index];
    // The hint is both the button's window text and its tool tip. With BS_ICON and an image set
    // the text isn't drawn, but it still names the button.
    std::wstring hint = Wide(entry.hint);
    HWND button = AddControl(Handle(), L"BUTTON", hint.c_str(), BS_PUSHBUTTON | BS_ICON | WS_TABSTOP, entry.left,
                             ButtonTop, ButtonSize, ButtonSize, id::BtnNoweZadanie + index, nullptr);
    // The picture drawn at the screen's scale, from the sizes the build made.
    auto* icon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(PICTURE_NEW_FILE + index),
                                               IMAGE_ICON, Scaled(PictureSize), Scaled(PictureSize), 0));
    SendMessageW(button, BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));

    TTTOOLINFOW tool{};
    tool.cbSize = sizeof tool;
    // TTF_IDISHWND says that uId is the button's window handle. TTF_SUBCLASS lets the tool tip
    // watch the button's mouse messages itself, so nothing has to be passed on to it.
    tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
    tool.hwnd = Handle();
    tool.uId = reinterpret_cast<UINT_PTR>(button);
    // The tool tip copies the text when the tool is added, so hint may end with this method.
    tool.lpszText = hint.data();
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
        // Centres the caption under its button: a text 30 wide under the button at 8 starts at 8 +
        // (56 - 30) / 2 = 21. A text wider than the button gives a negative offset and hangs over
        // on both sides.
        const SIZE size = TextSize(caption.text, captionFont);
        AddLabel(Handle(), caption.text, caption.buttonLeft + (ButtonSize - size.cx) / 2, CaptionTop, captionFont);
    }
    // Kept so that HandleMessage can give this label its own colour.
    navyLabel_ = AddLabel(Handle(), L"Opisy języka i kompilatora", 368, CaptionTop, DesignFont(L"MS Sans Serif", 13));
}

void TMain_Form::CreateStatusBar()
{
    statusBar_ = CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE | SBT_TOOLTIPS, 0, 0, 0, 0, Handle(),
                                 reinterpret_cast<HMENU>(static_cast<INT_PTR>(id::StatusBar1)),
                                 GetModuleHandleW(nullptr), nullptr);
    SendMessageW(statusBar_, WM_SETFONT, reinterpret_cast<WPARAM>(DesignFont(L"MS Sans Serif", 11)), FALSE);
    // The least height takes effect only with the WM_SIZE that follows. That message also makes
    // the bar, created with no size, lay itself along the window's bottom.
    SendMessageW(statusBar_, SB_SETMINHEIGHT, static_cast<WPARAM>(Scaled(StatusBarHeight) - 2), 0);
    SendMessageW(statusBar_, WM_SIZE, 0, 0);
    // SB_SETPARTS wants right edges, not widths: 150, 300 and 500 before scaling. The sum is
    // scaled instead of each width, so rounding errors don't add up from panel to panel.
    int rightEdges[3];
    int right = 0;
    for (int i = 0; i < 3; ++i)
        rightEdges[i] = Scaled(right += PanelWidths[i]);
    SendMessageW(statusBar_, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(rightEdges));
    // Comes last because the texts are cut to the panels' rectangles, which exist only once the
    // parts are set.
    SetStatusPanels("Plik:", "Kompilator:", "Edytor:");
}

void TMain_Form::SetStatusPanels(const std::string& file, const std::string& compiler, const std::string& editor)
{
    const std::string* texts[3] = {&file, &compiler, &editor};
    // Measured off the screen: the text is drawn nowhere that shows.
    HDC context = CreateCompatibleDC(nullptr);
    // The text is measured in the bar's own font; with the context's default font the ellipsis
    // would fall in the wrong place.
    HGDIOBJ previous = SelectObject(context, reinterpret_cast<HFONT>(SendMessageW(statusBar_, WM_GETFONT, 0, 0)));
    for (int i = 0; i < 3; ++i) {
        // The status bar cuts a long text without a sign: it is cut here,
        // with an ellipsis, to the part's inside.
        RECT part{};
        SendMessageW(statusBar_, SB_GETRECT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&part));
        // Takes a margin off for both sides at once; only the rectangle's width matters for the
        // cut.
        part.right -= 2 * Scaled(3);
        std::wstring text = platform::WideFromUtf8(*texts[i]);
        // DT_MODIFYSTRING may write up to four characters more than the text had, so the buffer
        // gets that room: 20 characters become 24. The added zeros end the string early, and -1
        // below makes DrawTextW stop at the first of them.
        text.resize(text.size() + 4, L'\0');
        DrawTextW(context, text.data(), -1, &part,
                  DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS | DT_MODIFYSTRING);
        SendMessageW(statusBar_, SB_SETTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text.c_str()));
    }
    // The bar's font is taken out before the context goes; it is still in use and is not deleted
    // here.
    SelectObject(context, previous);
    DeleteDC(context);
}

void TMain_Form::SetStatusFileTip(const std::string& path)
{
    // Part 0 is the file's panel, the first of the three texts in SetStatusPanels.
    SendMessageW(statusBar_, SB_SETTIPTEXTW, 0, reinterpret_cast<LPARAM>(platform::WideFromUtf8(path).c_str()));
}

// Gives the text as the panel holds it, so one that SetStatusPanels cut comes back with its
// ellipsis and not in full.
std::string TMain_Form::PanelText(int index) const
{
    // The low word is the length; the high word tells how the text is drawn and must be left out.
    const auto length = LOWORD(SendMessageW(statusBar_, SB_GETTEXTLENGTHW, static_cast<WPARAM>(index), 0));
    // One unit more for the closing zero that SB_GETTEXTW writes; the resize below takes it off
    // again.
    std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
    SendMessageW(statusBar_, SB_GETTEXTW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.data()));
    text.resize(length);
    return platform::Utf8FromWide(text);
}

// The shortcuts come first, and a key they take never reaches the base's handling, so no key acts
// twice.
bool TMain_Form::TranslateKeys(MSG& message)
{
    // The menu's shortcuts work wherever the focus is in the window.
    return TranslateAcceleratorW(Handle(), accelerators_, &message) || Form::TranslateKeys(message);
}

LRESULT TMain_Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_CTLCOLORSTATIC:
        if (reinterpret_cast<HWND>(lParam) == navyLabel_) {
            auto* context = reinterpret_cast<HDC>(wParam);
            // The blue is worked out for the present face colour at each painting, so it follows a
            // change of the system's colours. Other static controls go on to the base.
            SetTextColor(context, CaptionBlueOn(GetSysColor(COLOR_BTNFACE)));
            SetBkColor(context, GetSysColor(COLOR_BTNFACE));
            return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
        }
        break;
    case WM_CLOSE:
        // Closing the main window ends the program, without a question.
        Koniec1Click();
        // Going on to the default handling would destroy the window at once; ending is left to the
        // command alone.
        return 0;
    }
    return Form::HandleMessage(message, wParam, lParam);
}

// Menu items, their shortcuts and the picture buttons all arrive here. The id less its group's
// first id is the place in the table: BtnNoweZadanie + 2 is MainButtons[2]. An id in neither range
// is ignored.
void TMain_Form::Command(int commandId)
{
    if (const MainMenuItem* item = MainMenuItemAt(commandId - id::NoweZadanie); item && commandId >= id::NoweZadanie)
        RunMainCommand(item->command, *this);
    else if (const int button = commandId - id::BtnNoweZadanie; button >= 0 && button < int(std::size(MainButtons)))
        RunMainCommand(MainButtons[button].command, *this);
}

// Only posts the quit message and returns; the program leaves its message loop when it reads that
// message.
void TMain_Form::EndProgram() { PostQuitMessage(0); }
void TMain_Form::ShowCompileReportWindow() { ShowCompileReport(); }
void TMain_Form::ShowConfigurationView()
{
    // The listing is filled before the window opens, so it shows the paths as they are now.
    ShowConfig();
    Config_Form->ShowModal();
}
void TMain_Form::ShowAboutWindow() { About_Form->ShowModal(); }

// Each handler below is bound to one command. Where a menu item and a button do the same work,
// both handlers name the same command, so a change to one of them must be made to its partner too.
void TMain_Form::NoweZadanieClick() { RunMainCommand(MainCommand::NewSourceFile, *this); }
void TMain_Form::BtnNoweZadanieClick() { RunMainCommand(MainCommand::NewSourceFile, *this); }
void TMain_Form::OtworzZadanieClick() { RunMainCommand(MainCommand::OpenSourceFile, *this); }
void TMain_Form::BtnCzytajZadanieClick() { RunMainCommand(MainCommand::OpenSourceFile, *this); }
// WM_CLOSE comes here as well, so closing the window by its frame runs the same command as this
// handler.
void TMain_Form::Koniec1Click() { RunMainCommand(MainCommand::EndProgram, *this); }
void TMain_Form::Uruchom_edytorClick() { RunMainCommand(MainCommand::EditSourceFile, *this); }
void TMain_Form::BtnGoTo_edytorClick() { RunMainCommand(MainCommand::EditSourceFile, *this); }
void TMain_Form::Kompiluj1Click() { RunMainCommand(MainCommand::Compile, *this); }
void TMain_Form::BtnKompilujClick() { RunMainCommand(MainCommand::Compile, *this); }
void TMain_Form::Uruchom1Click() { RunMainCommand(MainCommand::RunProgram, *this); }
void TMain_Form::BtnUruchomClick() { RunMainCommand(MainCommand::RunProgram, *this); }
void TMain_Form::RaportKompilacjiClick() { RunMainCommand(MainCommand::CompileReport, *this); }
void TMain_Form::Szukajedytora1Click() { RunMainCommand(MainCommand::LocateEditor, *this); }
void TMain_Form::Szukajkompilatora1Click() { RunMainCommand(MainCommand::LocateCompiler, *this); }
void TMain_Form::SzukajArcobatReaderaClick() { RunMainCommand(MainCommand::LocateHelpReader, *this); }
void TMain_Form::SzukajOpisuBibliotekClick() { RunMainCommand(MainCommand::LocateLibraryDoc, *this); }
void TMain_Form::SzukajOpisuJezykaClick() { RunMainCommand(MainCommand::LocateLanguageDoc, *this); }
void TMain_Form::SzukajOpisuKompilatoraClick() { RunMainCommand(MainCommand::LocateCompilerDoc, *this); }
void TMain_Form::ZapiszKonfiguracjeClick() { RunMainCommand(MainCommand::SaveConfiguration, *this); }
void TMain_Form::PokazKonfiguracjeClick() { RunMainCommand(MainCommand::ShowConfiguration, *this); }
void TMain_Form::Pomoc1Click() { RunMainCommand(MainCommand::LibraryDoc, *this); }
void TMain_Form::OpisBibliotekClick() { RunMainCommand(MainCommand::LibraryDoc, *this); }
void TMain_Form::Pomocopisjzyka1Click() { RunMainCommand(MainCommand::LanguageDoc, *this); }
void TMain_Form::OpisJezykaClick() { RunMainCommand(MainCommand::LanguageDoc, *this); }
void TMain_Form::Pomocopis1Click() { RunMainCommand(MainCommand::CompilerDoc, *this); }
void TMain_Form::OpisKompilatoraClick() { RunMainCommand(MainCommand::CompilerDoc, *this); }
void TMain_Form::Oprogramie1Click() { RunMainCommand(MainCommand::About, *this); }
