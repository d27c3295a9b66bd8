/*
 * Checks the real main window against the tables and globals it is built from: its menus, its
 * fixed geometry, the status bar texts, what a screen reader is told, the colours really painted,
 * and the ways the program ends. The fixture shows a new window for each test, and the tests look
 * widgets up by object name. Status bar tests set the globals first and then call UpdateStatusBar,
 * which carries them into the panels. Colour and focus tests grab a widget as an image and count
 * pixels, because a palette setting alone does not prove what is drawn.
 */
#include <cstdlib>
#include <string>
#include <vector>

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QStatusBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "main_menu/main_menu.h"
#include "commands/status_bar.h"
#include "gui/window_review.h"
#include "globals/GlobalVar.h"
#include "support/fresh_globals.h"
#include "support/scripted_toolkit.h"
#include "toolkit/qt/application.h"
#include "toolkit/qt/qt_toolkit.h"
#include "windows/qt/Main_Unit.h"

namespace {

class MainWindow : public FreshGlobals {
protected:
    void SetUp() override
    {
        FreshGlobals::SetUp();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    QAction* Item(const char* name) { return window.findChild<QAction*>(QLatin1String(name)); }
    // Takes an index from 0 while the object names count from 1, so Panel(0) finds Panel1. The
    // result is null if no such label exists.
    QLabel* Panel(int index) { return window.findChild<QLabel*>(QStringLiteral("Panel%1").arg(index + 1)); }

    TMain_Form window;
};

TEST_F(MainWindow, MenuBarIsBuiltFromTheMenuTable)
{
    const QList<QAction*> menus = window.menuBar()->actions();
    // The sizes must agree before the loop indexes one list with positions taken from the other;
    // the same holds for the items of each menu below.
    ASSERT_EQ(menus.size(), qsizetype(std::size(MainMenus)));
    for (std::size_t m = 0; m < std::size(MainMenus); ++m) {
        const MainMenu& want = MainMenus[m];
        QMenu* menu = menus[qsizetype(m)]->menu();
        ASSERT_NE(menu, nullptr);
        EXPECT_EQ(menu->objectName().toStdString(), want.name);
        EXPECT_EQ(menu->title().toStdString(), want.caption);
        const QList<QAction*> items = menu->actions();
        ASSERT_EQ(items.size(), qsizetype(want.items.size())) << want.name;
        for (std::size_t i = 0; i < want.items.size(); ++i) {
            const MainMenuItem& wantItem = want.items[i];
            QAction* item = items[qsizetype(i)];
            EXPECT_EQ(item->objectName().toStdString(), wantItem.name);
            // The table writes a separator as an entry with the caption "-", while Qt marks it
            // with a flag, so the flag is turned back into that caption for the comparison.
            EXPECT_EQ(item->isSeparator() ? std::string("-") : item->text().toStdString(), wantItem.caption)
                << wantItem.name;
            // An item without a shortcut gives an empty string here, so this also catches a
            // shortcut the table does not have.
            EXPECT_EQ(item->shortcut().toString(QKeySequence::PortableText).toStdString(),
                      ShortcutText(wantItem.shortcut))
                << wantItem.name;
        }
    }
}

TEST_F(MainWindow, GeometryOfTheClientButtonsAndStatusBar)
{
    EXPECT_EQ(window.windowTitle(), QStringLiteral("Durvan"));
    QWidget* client = window.centralWidget();
    EXPECT_EQ(client->size(), QSize(552, 110));
    // The menu bar sits above the central widget and takes its height from the style, so it is
    // added to the client's 110 instead of being a fixed number.
    EXPECT_EQ(window.size(), QSize(552, 110 + window.menuBar()->height()));
    EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "the border is fixed";

    for (const MainButton& b : MainButtons) {
        auto* button = client->findChild<QToolButton*>(QLatin1String(b.name));
        ASSERT_NE(button, nullptr) << b.name;
        EXPECT_EQ(button->geometry(), QRect(b.left, 8, 56, 56)) << b.name;
        EXPECT_EQ(button->toolTip(), QString::fromUtf8(b.hint)) << b.name;
        EXPECT_FALSE(button->icon().isNull()) << b.name;
        // The buttons show a picture and no caption of their own, so the accessible name is what a
        // screen reader has to announce; it must equal the hint.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(button)->text(QAccessible::Name).toStdString(), b.hint)
            << b.name;
    }

    // Each bold caption centred under its button; one regular caption under the three document buttons.
    const auto ExpectLabel = [&](const char* name, const char* text, bool bold) {
        auto* label = client->findChild<QLabel*>(QLatin1String(name));
        EXPECT_NE(label, nullptr) << name;
        // The ASSERT macros return without a value and cannot be used in a lambda that returns a
        // pointer. The null label is handed back instead, and callers test it before using it.
        if (!label)
            return label;
        EXPECT_EQ(label->text(), QString::fromUtf8(text));
        EXPECT_EQ(label->y(), 64) << name;
        EXPECT_EQ(label->font().bold(), bold) << name;
        EXPECT_EQ(label->font().pixelSize(), 13) << name;
        return label;
    };
    for (const MainButton& b : MainButtons)
        if (b.label) {
            const QLabel* label = ExpectLabel(b.labelName, b.label, true);
            if (label) {
                // Half of the button's width of 56 is 28, so a button at left 100 has its middle
                // at 128. One pixel of difference is allowed because the centre of a rectangle is
                // rounded to whole pixels.
                EXPECT_LE(std::abs(label->geometry().center().x() - (b.left + 28)), 1) << b.labelName;
            }
        }
    if (const QLabel* documents = ExpectLabel("Label5", "Opisy języka i kompilatora", false)) {
        EXPECT_EQ(documents->x(), 368);
    }

    QWidget* statusBar = client->findChild<QWidget*>(QStringLiteral("StatusBar1"));
    ASSERT_NE(statusBar, nullptr);
    // The bar fills the bottom of the client area: 86 + 24 = 110, the client's height.
    EXPECT_EQ(statusBar->geometry(), QRect(0, 86, 552, 24));
    int left = 0;
    for (int i = 0; i < 3; ++i) {
        auto* panel = statusBar->findChild<QLabel*>(QStringLiteral("Panel%1").arg(i + 1));
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->x(), left);
        // The panels must start at 0, 150 and 300. The 200 added after the last one is not
        // compared with anything.
        left += (i < 2 ? 150 : 200);
    }
    SaveForReview(window, QStringLiteral("main_window.png"));
}

TEST_F(MainWindow, StatusBarShowsWhatUpdateStatusBarComputes)
{
    // The three globals are set before the call, since the panels change only when UpdateStatusBar
    // passes the new values on. Of the two tool paths just the last part is shown: /usr/bin/fpc
    // becomes fpc.
    SourceFileName = "Zadanie.pas";
    CompilerPath = "/usr/bin/fpc";
    EditorPath = "/usr/bin/mousepad";
    UpdateStatusBar();
    EXPECT_EQ(Panel(0)->text(), QStringLiteral("Plik: Zadanie.pas"));
    EXPECT_EQ(Panel(1)->text(), QStringLiteral("Kompilator: fpc"));
    EXPECT_EQ(Panel(2)->text(), QStringLiteral("Edytor: mousepad"));
}

// A name too long for its panel is cut in the middle with an ellipsis, the
// start and the extension kept; the tip and a screen reader have it whole.
TEST_F(MainWindow, ALongNameIsElidedInItsPanelAndWholeInTheTip)
{
    WorkDir = "/home/uczen/Programy_PAS/";
    SourceFileName = "zadanie_domowe_z_informatyki_na_poniedzialek_wersja_druga.pas";
    UpdateStatusBar();
    const QString shown = Panel(0)->text();
    EXPECT_TRUE(shown.startsWith(QStringLiteral("Plik: za"))) << shown.toStdString();
    EXPECT_TRUE(shown.endsWith(QStringLiteral(".pas"))) << shown.toStdString();
    EXPECT_TRUE(shown.contains(QChar(0x2026))) << shown.toStdString();
    // The text must fit the width the label really has for it. The indent is taken off because the
    // label leaves that space empty beside the text.
    EXPECT_LE(Panel(0)->fontMetrics().horizontalAdvance(shown), Panel(0)->contentsRect().width() - Panel(0)->indent());
    EXPECT_EQ(Panel(0)->toolTip().toStdString(), WorkDir + SourceFileName);
    EXPECT_EQ(Panel(0)->accessibleName().toStdString(), "Plik: " + SourceFileName);
    // A short one is shown as it is.
    SourceFileName = "Start.pas";
    UpdateStatusBar();
    EXPECT_EQ(Panel(0)->text(), QStringLiteral("Plik: Start.pas"));
}

TEST_F(MainWindow, AssistiveTechnologyReadsAStatusBarWithItsPanels)
{
    UpdateStatusBar();
    auto* statusBar = window.findChild<QStatusBar*>(QStringLiteral("StatusBar1"));
    ASSERT_NE(statusBar, nullptr);
    QAccessibleInterface* bar = QAccessible::queryAccessibleInterface(statusBar);
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->role(), QAccessible::StatusBar);
    std::vector<std::string> read;
    for (int i = 0; i < bar->childCount(); ++i)
        read.push_back(bar->child(i)->text(QAccessible::Name).toStdString());
    // The list is compared whole, so an additional accessible child of the bar would fail as well.
    // With the globals as the fixture leaves them the source is Start.pas and the other two panels
    // have nothing after their prefix.
    EXPECT_EQ(read, (std::vector<std::string>{"Plik: Start.pas", "Kompilator: ", "Edytor: "}));
}

// Read from the label's own pixels: a colour on a role the label does not
// paint with changes nothing there.
TEST_F(MainWindow, DocumentsLabelIsNavy)
{
    auto* label = window.findChild<QLabel*>(QStringLiteral("Label5"));
    ASSERT_NE(label, nullptr);
    const QImage picture = label->grab().toImage();
    // The corner pixel stands for the background, which holds as long as the text does not reach
    // the corner.
    const QColor background = picture.pixelColor(0, 0);
    QColor darkest = background;
    int inked = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            if (pixel == background)
                continue;
            ++inked;
            // Smoothed edges mix the ink with the background, so a pixel need not be navy itself.
            // Navy (0, 0, 128) mixed half and half with a grey (240, 240, 240) gives (120, 120,
            // 184), where blue still leads.
            EXPECT_GE(pixel.blue(), std::max(pixel.red(), pixel.green())) << "not a shade of navy at " << x << "," << y;
            if (pixel.lightness() < darkest.lightness())
                darkest = pixel;
        }
    ASSERT_GT(inked, 0) << "the label painted no text";
    // The darkest pixel is the one least mixed with the background, so it comes closest to the
    // ink. Its distances from (0, 0, 128) are added up over the channels: (4, 4, 132) gives 12 and
    // just passes.
    EXPECT_LE(std::abs(darkest.red() - 0) + std::abs(darkest.green() - 0) + std::abs(darkest.blue() - 128), 12)
        << "darkest ink " << darkest.name().toStdString();
}

// The keyboard focus on a picture button is a highlight frame round it, seen
// in the button's pixels; the button without the focus has none.
TEST_F(MainWindow, TheKeyboardFocusOnAPictureButtonShows)
{
    auto* compile = window.findChild<QToolButton*>(QStringLiteral("BtnKompiluj"));
    auto* other = window.findChild<QToolButton*>(QStringLiteral("BtnUruchom"));
    ASSERT_TRUE(compile && other);
    window.activateWindow();
    // A widget has the keyboard focus only while its window is active, so without this wait the
    // hasFocus check below could fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    const QColor highlight = compile->palette().color(QPalette::Highlight);
    // Counts highlight pixels in the two outermost rows and columns on each side. The 2 by 2
    // corners lie in both a row and a column and are counted twice.
    const auto FramePixels = [&](QToolButton* button) {
        const QImage picture = button->grab().toImage();
        int framed = 0;
        for (int x = 0; x < picture.width(); ++x)
            for (int y : {0, 1, picture.height() - 2, picture.height() - 1})
                framed += picture.pixelColor(x, y) == highlight;
        for (int y = 0; y < picture.height(); ++y)
            for (int x : {0, 1, picture.width() - 2, picture.width() - 1})
                framed += picture.pixelColor(x, y) == highlight;
        return framed;
    };
    // The focus is moved away first, so that the count for the compile button is taken while it
    // certainly lacks the focus.
    other->setFocus(Qt::TabFocusReason);
    const int unfocused = FramePixels(compile);
    compile->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(compile->hasFocus());
    // The number of distinct pixels in a frame two pixels wide round a square button. For a width
    // of 56 it is 448 - 16 = 432, and nine tenths of that, 388, are enough, which leaves room for
    // rounded corners.
    const int perimeter = 2 * 4 * compile->width() - 16;
    EXPECT_EQ(unfocused, 0);
    EXPECT_GE(FramePixels(compile), perimeter * 9 / 10) << "no frame of the highlight round the focused button";
}

TEST_F(MainWindow, KoniecEndsTheMessageLoopWithCodeZero)
{
    // The zero timer fires once exec has started the loop; triggering the item earlier would find
    // no loop to end.
    QTimer::singleShot(0, &window, [this] { Item("Koniec1")->trigger(); });
    // If the item does not end the loop, this one does with code 99, so the test fails instead of
    // hanging. The window is the timer's context, so the timer dies with it and cannot disturb a
    // later test.
    QTimer::singleShot(5000, &window, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

TEST_F(MainWindow, ClosingTheWindowEndsTheMessageLoopWithCodeZero)
{
    // Nothing here calls for an exit: closing the last visible window is what has to end the loop.
    QTimer::singleShot(0, &window, [this] { window.close(); });
    QTimer::singleShot(5000, &window, [] { QCoreApplication::exit(99); });
    EXPECT_EQ(QCoreApplication::exec(), 0);
}

} // namespace
