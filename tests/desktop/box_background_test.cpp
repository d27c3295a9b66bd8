/*
 * Checks that a message box looks right from the moment it is mapped, before it has painted
 * anything. Each case shows a box, reads its window's pixels while the paint count is still zero,
 * and compares them with the pixels after the box has painted itself. The label is then changed
 * and the window cleared to its background, to see that the first picture does not return. Two
 * cases use boxes prepared in advance and one builds its box on the spot.
 */
#include <memory>
#include <string>

#include <QCoreApplication>
#include <QLabel>
#include <QMainWindow>
#include <QTest>
#include <QWindow>

#include "desktop/support/desktop_test.h"
#include "desktop/support/x_windows.h"
#include "toolkit/qt/application.h"
#include "toolkit/qt/message_boxes.h"
#include "toolkit/qt/qt_toolkit.h"
#include "toolkit/toolkit.h"

// A box is drawn by the X server as soon as the window manager maps it, from
// the picture the box gave it: the same picture the box then paints itself.
class BoxBackground : public DesktopTest {};

namespace {

constexpr int WaitMs = 10000;
// Long enough for the window manager's activation and the repaints it brings.
constexpr int SettleMs = 100;

// Counts the paints that reach the screen, not those of a picture.
class ScreenPaints : public QObject {
public:
    // The filter sees the widget's events before the widget does, so a paint is counted just ahead
    // of its being carried out.
    explicit ScreenPaints(QWidget& widget) : widget_(widget) { widget.installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        // The window handle is null until the native window exists, and a widget rendered into a
        // picture before it is exposed must not count.
        if (event->type() == QEvent::Paint && widget_.windowHandle() && widget_.windowHandle()->isExposed())
            ++count;
        // Returning true would swallow the event, and the box would never paint.
        return false;
    }

private:
    QWidget& widget_;
};

}  // namespace

TEST_F(BoxBackground, TheServerShowsTheBoxAsItPaintsItselfAndForgetsThePictureOnceItHas)
{
    // As at the program's start.
    static_cast<DurvanApplication*>(QCoreApplication::instance())->qtToolkit().PrepareBoxes();
    QMainWindow owner;
    owner.setGeometry(200, 200, 552, 130);
    owner.show();
    ASSERT_TRUE(WaitUntilFramed(owner));
    ReadyBoxes ready;
    ready.Prepare(&owner);

    struct Case { const char* name; int flags; bool readied; QString text; QString caption; };
    for (const Case& c : {
             Case{"the compile error, readied", toolkit::WarningBox, true,
                  QStringLiteral("Błąd(wiersz:2,kolumna:6) Komunikat:  Syntax error, \"BEGIN\" expected but \"end of "
                                 "file\" found"),
                  QStringLiteral(" Błąd kompilacji!")},
             Case{"the run question, readied", toolkit::QuestionBox, true,
                  QStringLiteral("Kompilacja zakończona sukcesem! Uruchomić program?"),
                  QStringLiteral(" Kompilacja i uruchomienie programu")},
             Case{"a box built when asked", toolkit::StopBox, false,
                  QStringLiteral("Nie można odnaleźć pliku: /brak/fpc"), QStringLiteral(" Błąd!")}}) {
        // A null box is right only for the case that is not readied; for the others it means the
        // prepared box was missing, and the test stops.
        std::unique_ptr<ProgramMessageBox> box = c.readied ? ready.Take(c.flags, &owner) : nullptr;
        if (!box) {
            ASSERT_FALSE(c.readied) << c.name;
            box = std::make_unique<ProgramMessageBox>(&owner);
            SetUpBoxKind(*box, c.flags);
        }
        HoldTextSelectionUntilPainted(*box, c.text);
        SetUpBoxTexts(*box, c.text, c.caption);
        // Installed before the box is shown, so that the very first paint is caught. Declared
        // after the box, it is also destroyed before it.
        ScreenPaints paints(*box);
        box->show();
        const unsigned long window = box->winId();
        ASSERT_TRUE(WaitViewableUnpainted(window)) << c.name << ": " << WindowState(window);
        const QImage mapped = WindowPixels(window);
        // With no paint counted yet, the pixels just read can only have come from the window's
        // background.
        ASSERT_EQ(paints.count, 0) << c.name;

        ASSERT_TRUE(WaitUntil([&] { return paints.count > 0; }, WaitMs)) << c.name;
        // Later repaints, as on activation, may still alter the box, so the picture is taken once
        // they have settled.
        QTest::qWait(SettleMs);
        const QImage painted = WindowPixels(window);
        // Two null images compare equal, so a failed capture must be ruled out before the
        // comparison.
        ASSERT_FALSE(painted.isNull()) << c.name;
        EXPECT_EQ(mapped.size(), painted.size()) << c.name;
        EXPECT_TRUE(mapped == painted) << c.name << ": the mapped window showed other pixels than the box paints";
        SaveScreenForReview(std::string("desktop_box_background_") + std::to_string(c.flags) + ".png");

        // Changed since, the box is not drawn over with its old picture where uncovered.
        auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
        ASSERT_NE(label, nullptr);
        // Counted from here, since the box has already painted at least once.
        const int paintsBefore = paints.count;
        label->setText(QStringLiteral("Inny tekst"));
        ASSERT_TRUE(WaitUntil([&] { return paints.count > paintsBefore; }, WaitMs)) << c.name;
        QTest::qWait(SettleMs);
        const QImage changed = WindowPixels(window);
        // Shows that the new text reached the screen; if it had not, the check after clearing
        // would prove nothing.
        EXPECT_FALSE(changed == painted) << c.name;
        // Clearing makes the server fill the window with whatever background it still holds. Were
        // that the first picture, the old text would reappear and the pixels would differ from the
        // changed box.
        ClearToBackground(window);
        EXPECT_TRUE(WindowPixels(window) == changed) << c.name << ": the old picture came back";
        box->hide();
    }
}
