/*
 * Checks the window's menu bar, accelerators and buttons against the MainMenus and MainButtons
 * tables. One test reads the built menu back through Win32 calls. The other sends the window the
 * messages a user's click or key would cause, and has tools compare what was reached with what the
 * command should reach. Both walk the tables in order and count ids up from FirstMenuItem, which
 * is how a table row is matched to its menu item.
 */
#include <windows.h>

#include <commctrl.h>

#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "main_menu/main_menu.h"
#include "platform/win32/wide_text.h"
#include "support/fresh_globals.h"
#include "support/main_command_trace.h"
#include "support/scripted_toolkit.h"
#include "windows/win32/Main_Unit.h"
#include "windows/win32/command_ids.h"

// The Win32 main window in the test's own process, where its menu and keys
// can be read and pressed: a menu is not another process's to read under Wine.
namespace {

namespace id = command_id;

class Win32MainWindow : public FreshGlobals {
protected:
    static void SetUpTestSuite()
    {
        INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
        // Runs before the first fixture, and so its window member, is constructed.
        InitCommonControlsEx(&controls);
    }
    void SetUp() override
    {
        FreshGlobals::SetUp();
        tools.Use();
        ShowWindow(window.Handle(), SW_SHOW);
    }

    // The check follows fire() at once, so fire must finish its work before it returns;
    // SendMessageW does, a posted message would not.
    void ExpectReaches(const std::string& what, const std::function<void()>& fire, MainCommand command)
    {
        SCOPED_TRACE(what);
        tools.Forget(ui);
        fire();
        tools.ExpectReached(tools.Expected(command), ui);
    }

    // A key as the message loop hands it to the window's keys first, with Ctrl
    // held or not.
    void PressKey(Shortcut shortcut)
    {
        BYTE keys[256] = {};
        GetKeyboardState(keys);
        // The key message carries no Ctrl state: an accelerator lookup takes it from the thread's
        // key table, where the high bit 0x80 means held down.
        keys[VK_CONTROL] = shortcut.controlLetter ? 0x80 : 0;
        SetKeyboardState(keys);
        MSG message{};
        message.hwnd = GetDlgItem(window.Handle(), id::MainId("OpisJezyka"));
        message.message = WM_KEYDOWN;
        // functionKey counts from 1, so 9 gives VK_F1 + 8, which is VK_F9.
        message.wParam = shortcut.controlLetter ? static_cast<WPARAM>(shortcut.controlLetter)
                                                : static_cast<WPARAM>(VK_F1 + shortcut.functionKey - 1);
        EXPECT_TRUE(window.TranslateKeys(message)) << "the key was no accelerator";
        // Ctrl is let go again, or the keys and clicks fired later would find it still held.
        keys[VK_CONTROL] = 0;
        SetKeyboardState(keys);
    }

    // Constructed in this order and destroyed in reverse, so window goes first, while ui and tools
    // still exist.
    CommandTools tools;
    ScriptedToolkit ui;
    TMain_Form window;
};

std::string MenuText(HMENU menu, int position)
{
    wchar_t text[128] = {};
    GetMenuStringW(menu, static_cast<UINT>(position), text, 128, MF_BYPOSITION);
    return platform::Utf8FromWide(text);
}

// The menu bar as the table has it: captions with the shortcut after a tab,
// and ids that follow the items.
TEST_F(Win32MainWindow, MenuBarIsBuiltFromTheMenuTable)
{
    HMENU bar = GetMenu(window.Handle());
    ASSERT_TRUE(bar);
    ASSERT_EQ(GetMenuItemCount(bar), static_cast<int>(std::size(MainMenus)));
    // Runs on across the menus and skips separators: an item, a separator and an item take
    // FirstMenuItem, no id, and FirstMenuItem + 1.
    int itemId = id::FirstMenuItem;
    for (int m = 0; m < static_cast<int>(std::size(MainMenus)); ++m) {
        const MainMenu& want = MainMenus[m];
        EXPECT_EQ(MenuText(bar, m), want.caption);
        HMENU menu = GetSubMenu(bar, m);
        ASSERT_TRUE(menu) << want.name;
        ASSERT_EQ(GetMenuItemCount(menu), static_cast<int>(want.items.size())) << want.name;
        for (int i = 0; i < static_cast<int>(want.items.size()); ++i) {
            const MainMenuItem& item = want.items[i];
            MENUITEMINFOW info{};
            info.cbSize = sizeof info;
            info.fMask = MIIM_FTYPE | MIIM_ID;
            ASSERT_TRUE(GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info)) << item.name;
            if (item.IsSeparator()) {
                EXPECT_TRUE(info.fType & MFT_SEPARATOR) << item.name;
                continue;
            }
            const std::string shortcut = ShortcutText(item.shortcut);
            EXPECT_EQ(MenuText(menu, i), item.caption + (shortcut.empty() ? "" : "\t" + shortcut)) << item.name;
            EXPECT_EQ(info.wID, static_cast<UINT>(itemId++)) << item.name;
        }
    }
}

// Every menu item, accelerator and button the window built from the tables
// runs the table's command for it.
TEST_F(Win32MainWindow, EveryMenuItemAcceleratorAndButtonRunsItsCommand)
{
    int itemId = id::FirstMenuItem;
    int reached = 0;
    for (const MainMenu& menu : MainMenus)
        for (const MainMenuItem& entry : menu.items) {
            if (entry.IsSeparator())
                continue;
            // Taken before the filter below, since an item that is not traced still uses up its
            // id; otherwise the later items would be fired with the wrong ones.
            const int thisId = itemId++;
            if (!TracedInTheWindow(entry.command))
                continue;
            ExpectReaches(std::string("menu ") + entry.name, [&] {
                SendMessageW(window.Handle(), WM_COMMAND, MAKEWPARAM(thisId, 0), 0);
            }, entry.command);
            ++reached;
            if (!entry.shortcut.Empty())
                ExpectReaches(ShortcutText(entry.shortcut), [&] { PressKey(entry.shortcut); }, entry.command);
        }
    for (int index = 0; index < static_cast<int>(std::size(MainButtons)); ++index) {
        HWND button = GetDlgItem(window.Handle(), id::FirstButton + index);
        ASSERT_TRUE(button) << MainButtons[index].name;
        ExpectReaches(std::string("button ") + MainButtons[index].name,
                      [&] { SendMessageW(button, BM_CLICK, 0, 0); }, MainButtons[index].command);
    }
    // Counts menu items only, not their shortcuts or the buttons. Without it the loop would pass
    // even if TracedInTheWindow turned every item away.
    EXPECT_EQ(reached, 14);
}

} // namespace
