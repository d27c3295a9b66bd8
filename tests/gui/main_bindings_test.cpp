#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QTest>
#include <QToolButton>
#include <gtest/gtest.h>

#include "globals/GlobalVar.h"
#include "support/fake_tool.h"
#include "support/fresh_globals.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "windows/qt/Main_Unit.h"

using Words = std::vector<std::string>;

namespace {

// What a command leaves behind, so a binding can be told to have reached it.
struct Trace {
    std::string dialogTitle;  // a file dialog with this title ran
    std::string tool;         // this fake tool started ...
    Words arguments;          // ... with these arguments
    std::string box;          // a box with this text came up
};

class MainBindings : public FreshWorkFolder {
protected:
    void SetUp() override
    {
        FreshWorkFolder::SetUp();
        EditorPath = editor;
        CompilerPath = compiler;
        HelpReaderPath = reader;
        LibraryDocPath = "/docs/rtl.pdf";
        LanguageDocPath = "/docs/ref.pdf";
        CompilerDocPath = "/docs/user.pdf";
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    }
    std::function<void()> Menu(const char* name)
    {
        return [this, name] {
            QAction* item = window.findChild<QAction*>(QLatin1String(name));
            ASSERT_NE(item, nullptr) << name;
            item->trigger();
        };
    }
    std::function<void()> Button(const char* name)
    {
        return [this, name] {
            QToolButton* button = window.findChild<QToolButton*>(QLatin1String(name));
            ASSERT_NE(button, nullptr) << name;
            QTest::mouseClick(button, Qt::LeftButton);
        };
    }
    // A shortcut works wherever the focus is: here on a button.
    std::function<void()> Key(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return [this, key, modifiers] {
            QToolButton* button = window.findChild<QToolButton*>(QStringLiteral("OpisJezyka"));
            ASSERT_NE(button, nullptr);
            button->setFocus();
            QTest::keyClick(button, key, modifiers);
        };
    }

    void ExpectReached(const Trace& want)
    {
        if (!want.dialogTitle.empty()) {
            ASSERT_EQ(ui.dialogs.size(), 1u);
            EXPECT_EQ(ui.dialogs[0].before.title, want.dialogTitle);
        } else {
            EXPECT_TRUE(ui.dialogs.empty());
        }
        if (!want.tool.empty()) {
            const std::optional<ToolRecord> record = WaitForRecord(want.tool);
            ASSERT_TRUE(record) << "no program started" << (ui.boxes.empty() ? "" : ": " + ui.boxes[0].text);
            EXPECT_EQ(record->arguments, want.arguments);
        }
        if (!want.box.empty()) {
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, want.box);
        } else {
            EXPECT_TRUE(ui.boxes.empty());
        }
    }

    TempFolder tools;
    const std::string editor = WriteFakeTool(tools, "edit");
    const std::string reader = WriteFakeTool(tools, "read");
    const std::string compiler = WriteFakeTool(tools, "fpc");
    ScriptedToolkit ui;
    TMain_Form window;
};

TEST_F(MainBindings, EveryMenuItemButtonAndShortcutReachesItsCommand)
{
    const Trace newFile{"Utwórz nowy plik", "", {}, ""};
    const Trace openFile{"Czytaj plik programu", "", {}, ""};
    const Trace edit{"", editor, {"Start.pas"}, ""};
    // The stand-in compiler writes no log.
    const Trace compile{"", compiler, {"Start.pas", "-vv"}, "Nie można skompilować: Start.pas"};
    const Trace run{"", "", {}, "Nie można odnaleźć pliku: " + work.File("Start")};
    const Trace library{"", reader, {"/docs/rtl.pdf"}, ""};
    const Trace language{"", reader, {"/docs/ref.pdf"}, ""};
    const Trace compilerDoc{"", reader, {"/docs/user.pdf"}, ""};
    struct Case {
        std::string name;
        std::function<void()> fire;
        Trace trace;
    };
    const std::vector<Case> cases{
        {"menu NoweZadanie", Menu("NoweZadanie"), newFile},
        {"button BtnNoweZadanie", Button("BtnNoweZadanie"), newFile},
        {"Ctrl+N", Key(Qt::Key_N, Qt::ControlModifier), newFile},
        {"menu OtworzZadanie", Menu("OtworzZadanie"), openFile},
        {"button BtnCzytajZadanie", Button("BtnCzytajZadanie"), openFile},
        {"Ctrl+O", Key(Qt::Key_O, Qt::ControlModifier), openFile},
        {"menu Uruchom_edytor", Menu("Uruchom_edytor"), edit},
        {"button BtnGoTo_edytor", Button("BtnGoTo_edytor"), edit},
        {"Ctrl+E", Key(Qt::Key_E, Qt::ControlModifier), edit},
        {"menu Kompiluj1", Menu("Kompiluj1"), compile},
        {"button BtnKompiluj", Button("BtnKompiluj"), compile},
        {"F9", Key(Qt::Key_F9), compile},
        {"menu Uruchom1", Menu("Uruchom1"), run},
        {"button BtnUruchom", Button("BtnUruchom"), run},
        {"F10", Key(Qt::Key_F10), run},
        {"menu Pomoc1", Menu("Pomoc1"), library},
        {"button OpisBibliotek", Button("OpisBibliotek"), library},
        {"F1", Key(Qt::Key_F1), library},
        {"menu Pomocopisjzyka1", Menu("Pomocopisjzyka1"), language},
        {"button OpisJezyka", Button("OpisJezyka"), language},
        {"F11", Key(Qt::Key_F11), language},
        {"menu Pomocopis1", Menu("Pomocopis1"), compilerDoc},
        {"button OpisKompilatora", Button("OpisKompilatora"), compilerDoc},
        {"F12", Key(Qt::Key_F12), compilerDoc},
        {"menu Szukajedytora1", Menu("Szukajedytora1"), {"Poszukiwanie edytora tekstu", "", {}, ""}},
        {"menu Szukajkompilatora1", Menu("Szukajkompilatora1"), {"Poszukiwanie kompilatora Pascala", "", {}, ""}},
        {"menu SzukajArcobatReadera", Menu("SzukajArcobatReadera"),
         {"Program wyswietlający pliki pomocy", "", {}, ""}},
        {"menu SzukajOpisuBibliotek", Menu("SzukajOpisuBibliotek"),
         {"Poszukiwanie opisu bibliotek Pascala", "", {}, ""}},
        {"menu SzukajOpisuJezyka", Menu("SzukajOpisuJezyka"), {"Poszukiwanie opisu języka Pascal", "", {}, ""}},
        {"menu SzukajOpisuKompilatora", Menu("SzukajOpisuKompilatora"),
         {"Poszukiwanie opisu kompilatora", "", {}, ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ui.dialogs.clear();
        ui.boxes.clear();
        ForgetRecord(editor);
        ForgetRecord(reader);
        ForgetRecord(compiler);
        c.fire();
        QApplication::processEvents();
        ExpectReached(c.trace);
    }
}

} // namespace
