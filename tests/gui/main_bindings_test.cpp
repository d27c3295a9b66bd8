/*
 * Fires the main window's menu items, shortcuts and buttons as a user would and checks that the
 * command the tables name for each is the one reached. The fixture shows and activates a real
 * window, and the test walks MainMenus and MainButtons, finding each Qt object by the name in its
 * table entry. Each firing goes through ExpectReaches, which calls Forget on the trace before the
 * action and compares the trace with the expected command afterwards, so entries are judged one at
 * a time.
 */
#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QKeySequence>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "main_menu/main_menu.h"
#include "support/fresh_globals.h"
#include "support/main_command_trace.h"
#include "support/scripted_toolkit.h"
#include "windows/qt/Main_Unit.h"

namespace {

class MainBindings : public FreshGlobals {
protected:
    void SetUp() override
    {
        FreshGlobals::SetUp();
        tools.Use();
        window.show();
        window.activateWindow();
        // Qt delivers a window's shortcuts only while that window is active, so the key sequences
        // below depend on this wait.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }

    void ExpectReaches(const std::string& what, const std::function<void()>& fire, MainCommand command)
    {
        SCOPED_TRACE(what);
        tools.Forget(ui);
        fire();
        // Lets whatever the action left in the event queue run before the trace is read.
        QApplication::processEvents();
        tools.ExpectReached(tools.Expected(command), ui);
    }

    CommandTools tools;
    ScriptedToolkit ui;
    // Built together with the fixture, so before SetUp runs; SetUp only shows and activates it.
    TMain_Form window;
};

// Every menu item, shortcut and button the window built from the tables runs
// the table's command for it.
TEST_F(MainBindings, EveryMenuItemShortcutAndButtonRunsItsCommand)
{
    int reached = 0;
    for (const MainMenu& menu : MainMenus)
        for (const MainMenuItem& entry : menu.items) {
            if (!TracedInTheWindow(entry.command))
                continue;
            QAction* item = window.findChild<QAction*>(QLatin1String(entry.name));
            ASSERT_NE(item, nullptr) << entry.name;
            ExpectReaches(std::string("menu ") + entry.name, [item] { item->trigger(); }, entry.command);
            ++reached;
            if (entry.shortcut.Empty())
                continue;
            // A shortcut works wherever the focus is: here on a button.
            const QKeySequence keys(QString::fromStdString(ShortcutText(entry.shortcut)), QKeySequence::PortableText);
            auto* focused = window.findChild<QToolButton*>(QStringLiteral("OpisJezyka"));
            ExpectReaches(ShortcutText(entry.shortcut), [&] {
                focused->setFocus();
                QTest::keySequence(focused, keys);
            }, entry.command);
        }
    for (const MainButton& entry : MainButtons) {
        auto* button = window.findChild<QToolButton*>(QLatin1String(entry.name));
        ASSERT_NE(button, nullptr) << entry.name;
        ExpectReaches(std::string("button ") + entry.name, [button] { QTest::mouseClick(button, Qt::LeftButton); },
                      entry.command);
    }
    // Counts the menu entries that were not skipped, so a filter that dropped too many of them
    // would fail here instead of passing unnoticed.
    EXPECT_EQ(reached, 14);
}

} // namespace
