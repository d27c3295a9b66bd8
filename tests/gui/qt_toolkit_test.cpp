/*
 * Drives the Qt side of the toolkit through real dialogs: message boxes, the style that keeps
 * their icons, the file dialog, and the box shown while a process runs. These calls block until
 * their dialog closes, so each test that expects one first hands AnswerNextModal a function that
 * inspects and answers it, and only then makes the call. What the function sees is stored in the
 * test's locals and mostly checked after the call returns. The style tests compare the
 * application's style with a plain one made from its base style.
 */
#include <memory>
#include <string>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QStyle>
#include <QStyleFactory>
#include <QTest>
#include <gtest/gtest.h>
#include <signal.h>

#include "platform/process.h"
#include "support/qt/modal_answer.h"
#include "support/temp_folder.h"
#include "toolkit/file_dialog.h"
#include "toolkit/qt/application.h"
#include "toolkit/qt/kept_icons_style.h"
#include "toolkit/qt/qt_toolkit.h"
#include "toolkit/toolkit.h"
#include "windows/qt/Main_Unit.h"

namespace {

// The cast is unchecked, so the tests must run under a DurvanApplication and not a bare
// QApplication.
QtToolkit& QtUI() { return static_cast<DurvanApplication*>(QCoreApplication::instance())->qtToolkit(); }

TEST(QtMessageBox, WarningAndQuestionBoxesAnswerLikeTheWindowsOnes)
{
    // The flags are the Windows message box bits: 0x24 joins the question icon, 0x20, with the Yes
    // and No pair, 0x04, which is why it is answered once with Tak and once with Nie.
    struct Case { int flags; const char* press; int result; QMessageBox::Icon icon; };
    for (const Case& c : {Case{0x30, "OK", toolkit::ResultOk, QMessageBox::Warning},
                          Case{0x24, "Tak", toolkit::ResultYes, QMessageBox::Question},
                          Case{0x24, "Nie", toolkit::ResultNo, QMessageBox::Question},
                          Case{0x10, "OK", toolkit::ResultOk, QMessageBox::Critical}}) {
        QString seenText, seenCaption;
        QMessageBox::Icon seenIcon = QMessageBox::NoIcon;
        Qt::WindowModality modality = Qt::NonModal;
        // Has to be set up before MessageBox is called, since that call does not return until the
        // box is answered. Capturing the locals by reference works because the box opens and
        // closes within the same pass of the loop.
        AnswerNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            seenText = box->text();
            seenCaption = box->windowTitle();
            seenIcon = box->icon();
            modality = box->windowModality();
            // Button texts can carry an ampersand that marks the access key, so "&Tak" is compared
            // as "Tak".
            for (QAbstractButton* button : box->buttons())
                if (button->text().remove(QLatin1Char('&')) == QString::fromUtf8(c.press))
                    button->click();
        });
        EXPECT_EQ(QtUI().MessageBox("Nie można odnaleźć pliku: /x", " Błąd!", c.flags), c.result) << c.press;
        EXPECT_EQ(seenText, QStringLiteral("Nie można odnaleźć pliku: /x"));
        EXPECT_EQ(seenCaption, QStringLiteral(" Błąd!"));
        EXPECT_EQ(seenIcon, c.icon);
        EXPECT_EQ(modality, Qt::ApplicationModal);
    }
}

TEST(QtMessageBox, ShowsTextsThatLookLikeMarkupAsWritten)
{
    // A file's name may hold anything; the Windows boxes show it letter for letter.
    for (const char* text : {"Nie można odnaleźć pliku: /home/uczeń/<b>Start</b>.pas",
                             "Nie można odnaleźć pliku: /tmp/a&lt;b.pas"}) {
        QString read;
        AnswerNextModal([&](QWidget* modal) {
            // This is the name Qt itself gives the label with the text inside a QMessageBox.
            auto* label = modal->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
            ASSERT_NE(label, nullptr);
            QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(label);
            ASSERT_NE(shown, nullptr);
            // The accessible name of a label showing rich text comes without the markup, so a file
            // name taken for markup would lose the tags round Start and differ from the text
            // passed in.
            read = shown->text(QAccessible::Name);
            modal->close();
        });
        QtUI().MessageBox(text, " Błąd!", toolkit::WarningBox);
        EXPECT_EQ(read.toStdString(), text);
    }
}

TEST(KeptIconsStyle, BoxIconsAreThoseThePlainStyleGivesAtEveryShowing)
{
    // The style the application would have without the kept icons.
    const auto* kept = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(kept, nullptr) << "the application's style keeps no icons";
    // A separate style built by name from the one under the wrapper, so the expected icons do not
    // pass through the wrapper. The factory hands over ownership, hence the unique_ptr.
    const std::unique_ptr<QStyle> plain(QStyleFactory::create(kept->baseStyle()->name()));
    ASSERT_TRUE(plain);
    struct Case { int flags; QStyle::StandardPixmap icon; };
    for (const Case& c : {Case{0x30, QStyle::SP_MessageBoxWarning}, Case{0x24, QStyle::SP_MessageBoxQuestion},
                          Case{0x10, QStyle::SP_MessageBoxCritical}}) {
        // The second showing checks that an icon is still right when it is asked for again.
        for (int showing = 0; showing < 2; ++showing) {
            QImage shown, expected;
            AnswerNextModal([&](QWidget* modal) {
                auto* box = qobject_cast<QMessageBox*>(modal);
                ASSERT_NE(box, nullptr);
                shown = box->iconPixmap().toImage();
                // Asked for while the box is open, because the box is passed to the style and the
                // size must be that of the icon actually shown.
                expected = plain->standardIcon(c.icon, nullptr, box).pixmap(shown.size()).toImage();
                box->close();
            });
            QtUI().MessageBox("Nie można odnaleźć pliku: /x", " Błąd!", c.flags);
            EXPECT_FALSE(shown.isNull()) << c.flags;
            EXPECT_EQ(shown, expected) << "box " << c.flags << ", showing " << showing;
        }
    }
}

TEST(KeptIconsStyle, DrawsTheWindowsAsThePlainStyle)
{
    const auto* kept = qobject_cast<QProxyStyle*>(QApplication::style());
    ASSERT_NE(kept, nullptr);
    // The name is copied now because setStyle below deletes the current style, after which kept
    // may no longer be used.
    const QString plainName = kept->baseStyle()->name();
    // Each call builds a new window, so it takes on the style in force at that moment. EXPECT is
    // used because an ASSERT cannot return from a lambda with a result.
    const auto grabMain = [] {
        TMain_Form window;
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
        return window.grab().toImage();
    };
    const QImage withKept = grabMain();
    // The application owns its style and deletes the one it replaces.
    QApplication::setStyle(QStyleFactory::create(plainName));
    const QImage withPlain = grabMain();
    // Puts a style that keeps icons back, since the tests run later in the same program expect to
    // find one.
    QApplication::setStyle(new KeptIconsStyle(QStyleFactory::create(plainName)));
    // Two null images would compare equal, so an empty grab has to be ruled out separately.
    EXPECT_FALSE(withKept.isNull());
    EXPECT_EQ(withKept, withPlain);
}

TEST(QtFileDialog, ConfirmedDialogKeepsPathAndFilterAndAddsTheDefaultExtension)
{
    TempFolder folder;
    toolkit::FileDialogState state;
    state.title = "Utwórz nowy plik";
    // Descriptions and patterns alternate, separated by bars. The type list must show only the
    // descriptions, which is checked through shownTypes.
    state.filter = "Pliki programów (*.pas)|*.PAS|Inne pliki (*.*)|*.*";
    state.defaultExtension = "*.PAS";
    state.initialFolder = folder.path();
    QString title;
    QStringList shownTypes;
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        title = dialog->windowTitle();
        for (QComboBox* types : dialog->findChildren<QComboBox*>(QStringLiteral("fileTypeCombo")))
            for (int i = 0; i < types->count(); ++i)
                shownTypes << types->itemText(i);
        // Picks the second filter, position 1 in Qt's list; the state counts from 1, so
        // filterIndex must come back as 2.
        dialog->selectNameFilter(dialog->nameFilters().value(1));
        // The name is chosen without an extension. The default "*.PAS" has to add just ".PAS",
        // giving Zadanie.PAS, even though the filter for other files is selected.
        dialog->selectFile(QString::fromStdString(folder.File("Zadanie")));
        // accept is protected in QFileDialog but public in QDialog. It is virtual, so the call
        // through the base still runs the file dialog's own version.
        static_cast<QDialog*>(dialog)->accept();
    });
    ASSERT_TRUE(QtUI().RunFileDialog(toolkit::FileDialogKind::Save, state));
    EXPECT_EQ(title, QStringLiteral("Utwórz nowy plik"));
    EXPECT_EQ(shownTypes, QStringList({QStringLiteral("Pliki programów (*.pas)"), QStringLiteral("Inne pliki (*.*)")}));
    EXPECT_EQ(state.fileName, folder.File("Zadanie.PAS"));
    EXPECT_EQ(state.filterIndex, 2);

    // A cancelled dialog must return false and leave the file name from the confirmed one
    // untouched.
    AnswerNextModal([](QWidget* modal) { static_cast<QDialog*>(modal)->reject(); });
    EXPECT_FALSE(QtUI().RunFileDialog(toolkit::FileDialogKind::Open, state));
    EXPECT_EQ(state.fileName, folder.File("Zadanie.PAS"));
}

class BusyWait : public ::testing::Test {
protected:
    TempFolder folder;
};

TEST_F(BusyWait, AQuickProcessEndsBeforeAnyBoxShows)
{
    const std::string script = folder.WriteScript("quick", "exit 0\n");
    platform::WatchedProcess process = platform::StartWatched(script, {}, folder.path());
    EXPECT_EQ(QtUI().WaitForProcess(process, "Start.pas", 10000), toolkit::ProcessWaitResult::Exited);
    // The process ended well within the limit, so no box may be left open after the wait.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(BusyWait, ThePrzerwijButtonStopsTheProcess)
{
    // The shell writes its own process id and then becomes sleep through exec, which keeps that
    // id, so the file names the very process that must be stopped. The file lands in the test
    // folder because that is the working directory.
    const std::string script = folder.WriteScript("hang", "echo $$ > pid\nexec sleep 60\n");
    platform::WatchedProcess process = platform::StartWatched(script, {}, folder.path());
    QString shown;
    AnswerNextModal([&](QWidget* modal) {
        shown = modal->windowTitle() + "|" + modal->findChild<QLabel*>(QStringLiteral("sourceName"))->text();
        // Stopping the process before it has written its id would leave nothing to check at the
        // end, so the button is pressed only after this wait.
        WaitForFile(folder.File("pid"));
        for (QAbstractButton* button : modal->findChildren<QAbstractButton*>())
            if (button->text() == QStringLiteral("Przerwij"))
                button->click();
    });
    EXPECT_EQ(QtUI().WaitForProcess(process, "Zadanie 1.pas", 20000), toolkit::ProcessWaitResult::StoppedByUser);
    EXPECT_EQ(shown, QStringLiteral("Kompilacja...|Kompilacja pliku Zadanie 1.pas"));
    EXPECT_TRUE(process.HasExited());
    const std::string pid = folder.Read("pid");
    ASSERT_FALSE(pid.empty());
    // Signal 0 delivers nothing and only asks whether the process exists. An ended child that
    // nobody has waited for still counts as existing, so this also requires it to have been
    // collected.
    EXPECT_NE(kill(std::stoi(pid), 0), 0) << "the stopped process is gone";
}

TEST_F(BusyWait, AProcessStillRunningAtTheLimitTimesOut)
{
    const std::string script = folder.WriteScript("hang", "exec sleep 60\n");
    platform::WatchedProcess process = platform::StartWatched(script, {}, folder.path());
    EXPECT_EQ(QtUI().WaitForProcess(process, "Start.pas", 700), toolkit::ProcessWaitResult::TimedOut);
    // Reaching the limit only ends the waiting; the process is still running, and the test has to
    // stop it itself.
    EXPECT_FALSE(process.HasExited());
    process.Stop();
}

} // namespace
