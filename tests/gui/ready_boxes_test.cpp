/*
 * Checks message boxes that are built ahead over an owner window and handed out when asked for,
 * and the holding back of text selection until a box has painted. ReadyBoxes makes the boxes with
 * Prepare, or one at a time with PrepareNext, and Take passes one on to the caller. Most checks
 * put such a box beside one built on the spot and compare buttons, flags and pictures pixel by
 * pixel. Boxes not yet taken are found as hidden message boxes whose parent is the owner.
 */
#include <memory>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>

#include "platform/process.h"
#include "support/qt/modal_answer.h"
#include "support/temp_folder.h"
#include "toolkit/qt/application.h"
#include "toolkit/qt/message_boxes.h"
#include "toolkit/qt/qt_toolkit.h"
#include "toolkit/toolkit.h"

namespace {

const QString CompileErrorText = QStringLiteral(
    "Błąd(wiersz:2,kolumna:6) Komunikat:  Syntax error, \"BEGIN\" expected but \"end of file\" found");
const QString QuestionText = QStringLiteral("Kompilacja zakończona sukcesem! Uruchomić program?");

// An owner window that is already on the screen when a box is made over it, at a fixed size and
// place so that runs are alike.
struct ShownOwner {
    ShownOwner()
    {
        window.setGeometry(100, 100, 552, 130);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    QMainWindow window;
};

QImage ShownPicture(QMessageBox& box)
{
    // Shown with show() and not exec(), so an application-modal box does not block here. It is
    // hidden again afterwards, so the next box is pictured without it.
    box.show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QImage picture = box.grab().toImage();
    box.hide();
    return picture;
}

// What a box offers: its buttons in order, which one Enter and which one Esc press.
QStringList Offer(const QMessageBox& box)
{
    QStringList offer;
    for (QAbstractButton* button : box.buttons())
        offer << button->text();
    offer << QStringLiteral("default:") + (box.defaultButton() ? box.defaultButton()->text() : QString());
    offer << QStringLiteral("escape:") + (box.escapeButton() ? box.escapeButton()->text() : QString());
    return offer;
}

// The boxes made ahead over the owner: hidden message boxes.
std::vector<QMessageBox*> HiddenBoxes(const QWidget* owner)
{
    std::vector<QMessageBox*> boxes;
    // Matching the parent keeps out boxes over other windows. The pointers returned are not owned
    // and hold just until the box is taken or its owner goes.
    for (QWidget* window : QApplication::topLevelWidgets())
        if (auto* box = qobject_cast<QMessageBox*>(window); box && !box->isVisible() && box->parentWidget() == owner)
            boxes.push_back(box);
    return boxes;
}

TEST(ReadyBoxes, AReadyBoxShowsAndAnswersAsOneBuiltWhenAsked)
{
    ShownOwner owner;
    ReadyBoxes ready;
    ready.Prepare(&owner.window);
    struct Case { int flags; QString text; QString caption; };
    for (const Case& c : {Case{toolkit::WarningBox, CompileErrorText, QStringLiteral(" Błąd kompilacji!")},
                          Case{toolkit::QuestionBox, QuestionText,
                               QStringLiteral(" Kompilacja i uruchomienie programu")}}) {
        const std::unique_ptr<ProgramMessageBox> readied = ready.Take(c.flags, &owner.window);
        ASSERT_TRUE(readied) << c.flags;
        EXPECT_TRUE(readied->testAttribute(Qt::WA_WState_Created)) << "its native window is made ahead";
        EXPECT_FALSE(readied->isVisible());
        // The box to compare with gets its kind and texts through the same two functions. The
        // readied one had its kind before Take, so here it is given just its texts.
        ProgramMessageBox built(&owner.window);
        SetUpBoxKind(built, c.flags);
        SetUpBoxTexts(*readied, c.text, c.caption);
        SetUpBoxTexts(built, c.text, c.caption);
        EXPECT_EQ(Offer(*readied), Offer(built));
        EXPECT_EQ(readied->icon(), built.icon());
        EXPECT_EQ(readied->windowModality(), Qt::ApplicationModal);
        const QImage readiedPicture = ShownPicture(*readied);
        const QImage builtPicture = ShownPicture(built);
        EXPECT_FALSE(readiedPicture.isNull());
        EXPECT_EQ(readiedPicture.size(), builtPicture.size()) << c.flags;
        EXPECT_EQ(readiedPicture, builtPicture) << c.flags;
    }
}

TEST(ReadyBoxes, EachIsTakenOnceOnlyForItsKindAndOwner)
{
    ShownOwner owner, other;
    ReadyBoxes ready;
    ready.Prepare(&owner.window);
    EXPECT_FALSE(ready.Take(toolkit::StopBox, &owner.window)) << "no stop box is readied";
    // The box taken is a temporary and is deleted as soon as this check is done. The next Take
    // must therefore find nothing, not the same box again.
    EXPECT_TRUE(ready.Take(toolkit::WarningBox, &owner.window));
    EXPECT_FALSE(ready.Take(toolkit::WarningBox, &owner.window)) << "a box is shown once";
    EXPECT_FALSE(ready.Take(toolkit::QuestionBox, &other.window)) << "a box over another window";
    // Readied again for the window that now asks.
    ready.Prepare(&other.window);
    EXPECT_FALSE(ready.Take(toolkit::QuestionBox, &owner.window));
    // Prepared once more, so the last Take does not depend on what the refused one above did with
    // the boxes that were ready.
    ready.Prepare(&other.window);
    const std::unique_ptr<ProgramMessageBox> question = ready.Take(toolkit::QuestionBox, &other.window);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->parentWidget(), &other.window);
}

TEST(ReadyBoxes, AreReadiedAStepAtATime)
{
    ShownOwner owner;
    ReadyBoxes ready;
    // PrepareNext returns true when it made a box and false when none was left to make. With two
    // kinds to ready, the calls give true, true, false, and the hidden boxes go from one to two
    // and stay there.
    ASSERT_TRUE(ready.PrepareNext(&owner.window));
    EXPECT_EQ(HiddenBoxes(&owner.window).size(), 1u) << "one box a step";
    EXPECT_TRUE(ready.PrepareNext(&owner.window));
    EXPECT_FALSE(ready.PrepareNext(&owner.window));
    EXPECT_EQ(HiddenBoxes(&owner.window).size(), 2u);
    // The question taken here is deleted at once, which leaves one hidden box. The next step makes
    // it anew, so the count below is two again and not three.
    EXPECT_TRUE(ready.Take(toolkit::QuestionBox, &owner.window));
    EXPECT_TRUE(ready.PrepareNext(&owner.window)) << "the box taken is readied again";
    EXPECT_FALSE(ready.PrepareNext(&owner.window));
    EXPECT_EQ(HiddenBoxes(&owner.window).size(), 2u);
}

TEST(ReadyBoxes, AClosedOwnerTakesItsReadyBoxesAlong)
{
    ReadyBoxes ready;
    auto owner = std::make_unique<ShownOwner>();
    ready.Prepare(&owner->window);
    // A QPointer turns null when its object is deleted, so these can be asked about the boxes
    // after the owner is gone, where plain pointers would dangle.
    std::vector<QPointer<QMessageBox>> boxes;
    for (QMessageBox* box : HiddenBoxes(&owner->window))
        boxes.emplace_back(box);
    EXPECT_EQ(boxes.size(), 2u);
    owner.reset();
    for (const QPointer<QMessageBox>& box : boxes)
        EXPECT_TRUE(box.isNull()) << "a box outlived its owner";
    EXPECT_FALSE(ready.Take(toolkit::WarningBox, nullptr));
    // Deleting the ready boxes again at the end would be a double delete.
}

TEST(HeldTextSelection, ABoxPaintsAsWithSelectionAndSelectsOnceShown)
{
    ShownOwner owner;
    struct Case { int flags; QString text; bool held; };
    // The last field says whether selection is to be held back for the text. Lines parted by a
    // plain line feed and a word too long for the box are held; a tab or a carriage return leaves
    // the box selectable from the start.
    for (const Case& c : {
             Case{toolkit::WarningBox, CompileErrorText, true},
             Case{toolkit::QuestionBox, QuestionText, true},
             Case{toolkit::WarningBox, QStringLiteral("Komunikat kompilatora: Cannot open file \"Start.pas\""), true},
             Case{toolkit::WarningBox,
                  QStringLiteral("Start.pas(3,3) Error: Identifier not found \"x\"\nStart.pas(5) Fatal: There were 1 "
                                 "errors compiling module, stopping\nFatal: Compilation aborted"),
                  true},
             // Wider than the box may grow: broken anywhere.
             Case{toolkit::WarningBox, QStringLiteral("Nie można odnaleźć pliku: /home/uczeń/") + QString(160, u'a'), true},
             Case{toolkit::WarningBox, QStringLiteral("Zażółć\tgęślą jaźń"), false},
             Case{toolkit::WarningBox, QStringLiteral("wiersz\r\nz CR LF"), false}}) {
        const QString caption = QStringLiteral(" Błąd kompilacji!");
        ProgramMessageBox usual(&owner.window);
        SetUpBoxKind(usual, c.flags);
        SetUpBoxTexts(usual, c.text, caption);
        const QImage usualPicture = ShownPicture(usual);

        ProgramMessageBox held(&owner.window);
        SetUpBoxKind(held, c.flags);
        HoldTextSelectionUntilPainted(held, c.text);
        // The flags differ from the usual box's exactly when selection is held, so one comparison
        // covers both outcomes: equal for a text not held, unequal for a held one.
        EXPECT_EQ(held.textInteractionFlags() == usual.textInteractionFlags(), !c.held) << c.text.toStdString();
        SetUpBoxTexts(held, c.text, caption);
        held.show();
        // What its first paint draws.
        const QImage firstPicture = held.grab().toImage();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&held));
        // The flags come back some time after the first paint, so this waits for them. For a text
        // that was not held they are equal already and the wait ends at once.
        EXPECT_TRUE(QTest::qWaitFor([&] { return held.textInteractionFlags() == usual.textInteractionFlags(); }))
            << c.text.toStdString();
        // Able to select, the box lays itself out again.
        QCoreApplication::processEvents();
        QLabel* label = held.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->focusPolicy(), usual.findChild<QLabel*>(QStringLiteral("qt_msgbox_label"))->focusPolicy());
        EXPECT_EQ(held.size(), usualPicture.size()) << c.text.toStdString();
        EXPECT_EQ(firstPicture, usualPicture) << c.text.toStdString();
        EXPECT_EQ(held.grab().toImage(), usualPicture) << c.text.toStdString();
        if (c.held) {
            // Dragged over, the text is selected.
            const int middle = label->height() / 2;
            QTest::mousePress(label, Qt::LeftButton, {}, QPoint(2, middle));
            QTest::mouseMove(label, QPoint(label->width() / 2, middle));
            QTest::mouseRelease(label, Qt::LeftButton, {}, QPoint(label->width() / 2, middle));
            EXPECT_TRUE(label->hasSelectedText()) << c.text.toStdString();
        }
        held.hide();
    }
}

QtToolkit& QtUI() { return static_cast<DurvanApplication*>(QCoreApplication::instance())->qtToolkit(); }

TEST(ReadyBoxes, TheBoxesThatFollowAWaitAreReadiedDuringIt)
{
    ShownOwner owner;
    TempFolder folder;
    const std::string script = folder.WriteScript("compiler", "sleep 0.2\n");
    // Two rounds show that the stock is refilled. The first wait makes both boxes and the question
    // uses one, leaving the warning box. The second wait has to make just a question to reach two
    // again, and answering it leaves one.
    for (const char* press : {"Nie", "Tak"}) {
        platform::WatchedProcess process = platform::StartWatched(script, {}, folder.path());
        ASSERT_EQ(QtUI().WaitForProcess(process, "Start.pas", 10000), toolkit::ProcessWaitResult::Exited);
        // A warning box and a question, neither shown.
        EXPECT_EQ(HiddenBoxes(&owner.window).size(), 2u);
        QString text;
        AnswerNextModal([&](QWidget* modal) {
            auto* box = qobject_cast<QMessageBox*>(modal);
            ASSERT_NE(box, nullptr);
            text = box->text();
            for (QAbstractButton* button : box->buttons())
                if (button->text().remove(QLatin1Char('&')) == QString::fromUtf8(press))
                    button->click();
        });
        const int answer = QtUI().MessageBox(QuestionText.toStdString(), " Kompilacja i uruchomienie programu",
                                             toolkit::QuestionBox);
        EXPECT_EQ(answer, std::string(press) == "Tak" ? toolkit::ResultYes : toolkit::ResultNo);
        EXPECT_EQ(text, QuestionText);
        // The question was the readied one; the warning box waits for its turn.
        EXPECT_EQ(HiddenBoxes(&owner.window).size(), 1u);
    }
}

} // namespace
