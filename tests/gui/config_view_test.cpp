/*
 * Checks the configuration window, which lists the configured paths and names the configuration
 * file. The paths live in globals: a test sets them, calls ShowConfig to refill the text area, and
 * compares its lines. Text typed into the area must never flow back to the globals. The modal
 * tests register an answer before exec runs and close the window from inside it, and the last two
 * tests go through the global Config_Form, as the program's own function and menu item do.
 */
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QWindow>
#include <gtest/gtest.h>

#include "globals/GlobalVar.h"
#include "gui/window_review.h"
#include "support/fresh_globals.h"
#include "support/temp_folder.h"
#include "support/qt/modal_answer.h"
#include "windows/qt/Config_Unit.h"
#include "windows/qt/Main_Unit.h"
#include "windows/qt/forms.h"

namespace {

std::vector<std::string> MemoLines(const QPlainTextEdit& memo)
{
    std::vector<std::string> lines;
    // Goes by paragraphs, so blank lines are kept as empty strings and the indexes match the lines
    // of the listing.
    for (QTextBlock block = memo.document()->begin(); block.isValid(); block = block.next())
        lines.push_back(block.text().toStdString());
    return lines;
}

class ConfigView : public FreshGlobals {
protected:
    int ShowModally(std::function<void(QWidget*)> answer)
    {
        // The answer has to be waiting before exec blocks, and it must close the view, or exec
        // would not return.
        AnswerNextModal(std::move(answer));
        return view.exec();
    }

    // Parent of the view, so it is declared first: the view is then destroyed before it and is not
    // deleted a second time as its child.
    QWidget mainWindow;
    TConfig_Form view{&mainWindow};
};

TEST_F(ConfigView, CaptionSizeBorderAndFonts)
{
    EXPECT_EQ(view.windowTitle(), QStringLiteral("   Konfiguracja"));
    EXPECT_EQ(view.size(), QSize(551, 196));
    // With both limits equal the window cannot be resized.
    EXPECT_EQ(view.minimumSize(), view.maximumSize()) << "the border is fixed";
    EXPECT_FALSE(view.windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(view.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(view.windowModality(), Qt::ApplicationModal);

    struct Case { const char* name; QRect geometry; const char* family; int pixelSize; bool bold; };
    for (const Case& c : {Case{"Memo1", {8, 0, 537, 153}, "Fixedsys", 11, false},
                          Case{"Button1", {464, 160, 80, 29}, "MS Sans Serif", 13, true}}) {
        auto* widget = view.findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
        EXPECT_EQ(widget->font().family(), QLatin1String(c.family)) << c.name;
        EXPECT_EQ(widget->font().pixelSize(), c.pixelSize) << c.name;
        EXPECT_EQ(widget->font().bold(), c.bold) << c.name;
    }
    EXPECT_EQ(view.font().pixelSize(), 11);
    EXPECT_EQ(view.Button1->text(), QStringLiteral("Zamknij"));
    // Where there is no face of that name, the columns still line up.
    EXPECT_TRUE(QFontInfo(view.Memo1->font()).fixedPitch()) << QFontInfo(view.Memo1->font()).family().toStdString();
}

TEST_F(ConfigView, MemoIsEditableAndScrollsSidewaysOnly)
{
    EXPECT_FALSE(view.Memo1->isReadOnly());
    EXPECT_TRUE(view.Memo1->isEnabled());
    EXPECT_EQ(view.Memo1->lineWrapMode(), QPlainTextEdit::NoWrap);
    EXPECT_EQ(view.Memo1->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    EXPECT_EQ(view.Memo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
}

TEST_F(ConfigView, ListingOfTheSixPaths)
{
    struct Case {
        const char* what;
        // A function rather than values, so that each case sets its paths after the reset in the
        // loop.
        std::function<void()> set;
        std::vector<std::string> lines;
    };
    // Labels are padded so that the paths line up: to 12 characters above the dashes and to 18
    // below them. An unset path leaves its label and padding standing, so the listing has seven
    // lines in each case.
    const std::vector<Case> cases{
        {"nothing configured", [] {},
         {"Edytor:     ", "Kompilator: ", "--------------------------------------------------", "Help Reader:      ",
          "Opis bibliotek:   ", "Opis jezyka:      ", "Opis kompilatora: "}},
        {"every path set",
         [] {
             EditorPath = "/usr/bin/mousepad";
             CompilerPath = "/usr/bin/fpc";
             HelpReaderPath = "/usr/bin/evince";
             LibraryDocPath = "/usr/share/doc/fp-docs/rtl.pdf";
             LanguageDocPath = "/usr/share/doc/fp-docs/ref.pdf";
             CompilerDocPath = "/usr/share/doc/fp-docs/user.pdf";
         },
         {"Edytor:     /usr/bin/mousepad", "Kompilator: /usr/bin/fpc",
          "--------------------------------------------------", "Help Reader:      /usr/bin/evince",
          "Opis bibliotek:   /usr/share/doc/fp-docs/rtl.pdf", "Opis jezyka:      /usr/share/doc/fp-docs/ref.pdf",
          "Opis kompilatora: /usr/share/doc/fp-docs/user.pdf"}},
        {"some set, with Polish letters and blanks",
         [] {
             CompilerPath = "/opt/fpc/bin/fpc";
             LanguageDocPath = "/home/użytkownik/Opisy języka/ref.pdf";
         },
         {"Edytor:     ", "Kompilator: /opt/fpc/bin/fpc", "--------------------------------------------------",
          "Help Reader:      ", "Opis bibliotek:   ", "Opis jezyka:      /home/użytkownik/Opisy języka/ref.pdf",
          "Opis kompilatora: "}},
    };
    for (const Case& c : cases) {
        // Clears what the case before has set; otherwise the third case would still list the
        // editor of the second.
        ResetGlobalPaths();
        c.set();
        view.ShowConfig();
        EXPECT_EQ(MemoLines(*view.Memo1), c.lines) << c.what;
    }
}

// Beside the program or the user's own: the view says which file the paths
// come from and where "Zapisz konfigurację" writes.
TEST_F(ConfigView, NamesTheConfigurationFileInUse)
{
    const TempFolder program;
    const TempFolder user;
    // The two long names alone make 120 characters, which is meant to be too wide for the label
    // and to force it to shorten the path.
    const std::string deep = user.MakeFolder(std::string(60, 'd')) + std::string(60, 'e');
    std::filesystem::create_directories(deep + "/durvan");
    // Write takes a name relative to the folder, so the folder's own path is cut from the front of
    // deep.
    user.Write(deep.substr(user.path().size()) + "/durvan/Durvan.par", "");
    program.Write("Durvan.par", "");
    struct Case {
        const char* what;
        std::string programDir, inUse, shown;
    };
    // An empty inUse stands for no file read yet, and an empty shown for a label whose exact text
    // depends on the font. The first case uses the user folder as the program's, which has no
    // Durvan.par directly in it.
    for (const Case& c : std::vector<Case>{
             {"nothing read, no file yet", user.path(), "",
              "Plik konfiguracji (jeszcze nie zapisany): " + user.File("Durvan.par")},
             {"the file beside the program", program.path(), program.File("Durvan.par"),
              "Plik konfiguracji: " + program.File("Durvan.par")},
             {"the user's own, a long path", program.path(), deep + "/durvan/Durvan.par", ""}}) {
        ResetGlobalPaths();
        ProgramDir = c.programDir;
        ConfigFilePath = c.inUse;
        view.ShowConfig();
        // With no file in use the view names the one beside the program, the place a first save
        // would go to.
        const std::string file = c.inUse.empty() ? c.programDir + "Durvan.par" : c.inUse;
        // The tool tip holds the full path in all three cases, including the one where the label
        // is shortened.
        EXPECT_EQ(view.FileLabel->toolTip().toStdString(), file) << c.what;
        if (!c.shown.empty()) {
            EXPECT_EQ(view.FileLabel->text().toStdString(), c.shown) << c.what;
        } else {
            // Where the path is cut depends on the font's widths, so just the fixed parts are
            // checked: the heading, the file name with its folder at the end, and that the whole
            // text fits the label.
            const QString text = view.FileLabel->text();
            EXPECT_TRUE(text.startsWith(QStringLiteral("Plik konfiguracji: "))) << c.what;
            EXPECT_TRUE(text.endsWith(QStringLiteral("/durvan/Durvan.par"))) << text.toStdString();
            EXPECT_LE(view.FileLabel->fontMetrics().horizontalAdvance(text), view.FileLabel->width()) << c.what;
        }
    }
    SaveForReview(view, QStringLiteral("config_view_file.png"));
}

TEST_F(ConfigView, LongPathIsReachedWithTheHorizontalScrollBar)
{
    // Shown first because the scroll bar's range depends on the laid out size of the text area.
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    struct Case { const char* what; std::string path; bool scrolls; };
    for (const Case& c : {Case{"short", "/usr/bin/fpc", false},
                          Case{"long", "/home/ola/" + std::string(200, 'x') + "/bin/fpc", true}}) {
        CompilerPath = c.path;
        view.ShowConfig();
        // Lets pending layout work finish, so that the range read next belongs to the new text.
        QApplication::processEvents();
        // A maximum of 0 means there is nothing to scroll. For the short path setValue then
        // changes nothing, and the line's end has to be in view already.
        QScrollBar* bar = view.Memo1->horizontalScrollBar();
        EXPECT_EQ(bar->maximum() > 0, c.scrolls) << c.what;
        bar->setValue(bar->maximum());
        // At the far end the line's end is in view.
        QTextCursor end(view.Memo1->document()->findBlockByNumber(1));
        end.movePosition(QTextCursor::EndOfBlock);
        const QRect endOfPath = view.Memo1->cursorRect(end);
        EXPECT_TRUE(view.Memo1->viewport()->rect().contains(endOfPath.center())) << c.what;
    }
    SaveForReview(view, QStringLiteral("config_view_long_path.png"));
}

TEST_F(ConfigView, TypedTextIsGoneAtTheNextShowingAndChangesNoPath)
{
    EditorPath = "/usr/bin/mousepad";
    CompilerPath = "/usr/bin/fpc";
    view.ShowConfig();
    // Taken from the view before the typing, to be compared with the listing after the refill.
    const std::vector<std::string> listing = MemoLines(*view.Memo1);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    view.Memo1->setFocus();
    // Ctrl+End and Ctrl+Home put the typing at both ends of the text, so a refill that replaced
    // just one part would be noticed.
    QTest::keyClick(view.Memo1, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClicks(view.Memo1, "/tmp/other");
    QTest::keyClick(view.Memo1, Qt::Key_Home, Qt::ControlModifier);
    QTest::keyClicks(view.Memo1, "Edytor: zmieniony");
    // If the keys had not arrived, the later comparison would hold without proving anything.
    ASSERT_NE(MemoLines(*view.Memo1), listing) << "the typing reached the text area";
    view.hide();

    view.ShowConfig();
    EXPECT_EQ(MemoLines(*view.Memo1), listing);
    EXPECT_EQ(EditorPath, "/usr/bin/mousepad");
    EXPECT_EQ(CompilerPath, "/usr/bin/fpc");
    EXPECT_EQ(HelpReaderPath, "");
}

TEST_F(ConfigView, ModalWhileShownWithTheFocusOnZamknij)
{
    EditorPath = "/usr/bin/mousepad";
    CompilerPath = "/usr/bin/fpc";
    HelpReaderPath = "/usr/bin/evince";
    LibraryDocPath = "/usr/share/doc/fp-docs/rtl.pdf";
    view.ShowConfig();
    struct Case { const char* how; std::function<void()> close; };
    // The button and the close box have to end the showing in the same way. The second round also
    // shows that the view can be run again after the first.
    for (const Case& c : {Case{"Zamknij", [this] { view.Button1->click(); }},
                          Case{"close box", [this] { view.close(); }}}) {
        bool modal = false;
        QWidget* focus = nullptr;
        const int result = ShowModally([&](QWidget* shown) {
            modal = shown == &view && QApplication::activeModalWidget() == &view;
            // The focus goes to a window's widget when the window is activated,
            // which may come after it is shown.
            EXPECT_TRUE(QTest::qWaitForWindowActive(&view, 20000)) << c.how << ": never activated";
            // Read while the view is still up, since the close that follows ends the showing.
            focus = view.focusWidget();
            SaveForReview(view, QStringLiteral("config_view.png"));
            c.close();
        });
        EXPECT_TRUE(modal) << c.how;
        EXPECT_EQ(focus, view.Button1) << c.how;
        EXPECT_EQ(result, int(QDialog::Rejected)) << c.how;
        EXPECT_FALSE(view.isVisible()) << c.how << ": hidden, not destroyed";
        // No modal window may remain, or the main window would stay blocked.
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr) << c.how;
    }
}

TEST_F(ConfigView, CentredAtTheFirstShowingOnlyThenWhereItWasLeft)
{
    mainWindow.setGeometry(100, 400, 552, 130);
    QRect first, ownerFrame;
    QPoint second;
    ShowModally([&](QWidget*) {
        first = view.frameGeometry();
        ownerFrame = mainWindow.frameGeometry();
        // Moved through the native window, as a drag would be, and waited for, because the new
        // position may be reported later.
        view.windowHandle()->setFramePosition({60, 70});
        EXPECT_TRUE(QTest::qWaitFor([&] { return view.pos() == QPoint(60, 70); }, 2000));
        view.Button1->click();
    });
    // Centring anew on an owner at (0, 0) would give x (552 - 551) / 2 = 0, so the 60 expected
    // below can come only from the remembered place.
    mainWindow.move(0, 0);
    ShowModally([&](QWidget*) {
        second = view.pos();
        view.Button1->click();
    });
    // Without window borders this gives 100 + (552 - 551) / 2 = 100 and 400 + (130 - 196) / 2 =
    // 367.
    EXPECT_EQ(first.topLeft(), QPoint(ownerFrame.x() + (ownerFrame.width() - first.width()) / 2,
                                      ownerFrame.y() + (ownerFrame.height() - first.height()) / 2));
    EXPECT_EQ(second, QPoint(60, 70));
}

TEST_F(ConfigView, ShowConfigFillsTheOneViewOfTheProgram)
{
    TConfig_Form* previous = Config_Form;
    // ShowConfig without an object works on the view this global points to. The old pointer is put
    // back before the checks, so none is left pointing at the fixture's view after the test.
    Config_Form = &view;
    HelpReaderPath = "/usr/bin/okular";
    ShowConfig();
    Config_Form = previous;
    // Index 3 is the first line below the dashes. at throws if the listing is shorter, instead of
    // reading past its end.
    EXPECT_EQ(MemoLines(*view.Memo1).at(3), "Help Reader:      /usr/bin/okular");
}

TEST_F(ConfigView, MenuItemListsThePathsHeldInMemoryAndShowsTheView)
{
    TMain_Form main;
    TConfig_Form* previous = Config_Form;
    Config_Form = &view;
    EditorPath = "/usr/bin/geany";
    std::vector<std::string> seen;
    AnswerNextModal([&](QWidget* modal) {
        // If another window came up, seen would stay empty and the size check after the trigger
        // would fail.
        if (modal == &view)
            seen = MemoLines(*view.Memo1);
        view.Button1->click();
    });
    // Returns once the view has been closed, so seen is complete and the pointer can be restored.
    main.findChild<QAction*>(QStringLiteral("PokazKonfiguracje"))->trigger();
    Config_Form = previous;
    // Asserted before seen[0] is read, which needs at least one line.
    ASSERT_EQ(seen.size(), 7u);
    EXPECT_EQ(seen[0], "Edytor:     /usr/bin/geany");
}

} // namespace
