/*
 * Checks the About window's look, its text and picture, its modal showing and where it is placed.
 * The layout tests show the window without blocking and read its widgets, while the modal tests
 * register an answer that runs during exec and closes the window, then judge the values it
 * captured. Placement is tested twice: as plain arithmetic through CentredPlace, and on real
 * windows across repeated showings. The menu test reaches the window through the global
 * About_Form, which it borrows and puts back.
 */
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <QApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QAction>
#include <QWindow>
#include <gtest/gtest.h>

#include "gui/window_review.h"
#include "support/qt/modal_answer.h"
#include "windows/qt/About_Unit.h"
#include "windows/qt/Main_Unit.h"
#include "windows/qt/forms.h"
#include "windows/qt/first_show_placement.h"

namespace {

// A stand-in for the main window: a top-level window with one button that
// counts the clicks it receives.
struct Owner {
    Owner()
    {
        window.setGeometry(100, 400, 552, 130);
        button.setGeometry(10, 10, 80, 30);
        QObject::connect(&button, &QPushButton::clicked, [this] { ++clicks; });
    }
    // Declared before the button, which takes it as parent. Members are destroyed in reverse, so
    // the button leaves its parent before the window goes and is not deleted as its child.
    QWidget window;
    QPushButton button{QStringLiteral("Start"), &window};
    int clicks = 0;
};

// Shows the window modally; answer runs while it is up and must end the showing.
int ShowModally(QDialog& dialog, std::function<void(QWidget*)> answer)
{
    // Registered before exec, which does not return until the dialog has ended; an answer set
    // afterwards would come too late.
    AnswerNextModal(std::move(answer));
    return dialog.exec();
}

TEST(AboutWindow, CaptionSizeAndBorder)
{
    TAbout_Form about(nullptr);
    EXPECT_EQ(about.windowTitle(), QStringLiteral("Informacje"));
    EXPECT_EQ(about.size(), QSize(321, 478));
    // Equal minimum and maximum sizes leave the user nothing to resize.
    EXPECT_EQ(about.minimumSize(), about.maximumSize()) << "the border is fixed";
    const Qt::WindowFlags flags = about.windowFlags();
    EXPECT_TRUE(flags & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
    EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
    EXPECT_EQ(about.windowModality(), Qt::ApplicationModal);
}

TEST(AboutWindow, ComponentsStandAtTheirPlaces)
{
    TAbout_Form about(nullptr);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    SaveForReview(about, QStringLiteral("about_window.png"));

    struct Fixed { const char* name; QRect geometry; };
    for (const Fixed& c : {Fixed{"Image1", {8, 8, 161, 209}}, Fixed{"Bevel1", {184, 161, 137, 7}},
                           Fixed{"Zamknij", {202, 192, 97, 25}}, Fixed{"Memo1", {8, 224, 305, 249}}}) {
        auto* widget = about.findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(widget, nullptr) << c.name;
        EXPECT_EQ(widget->geometry(), c.geometry) << c.name;
    }

    // The labels are as wide as their texts, and every text fits in the window.
    struct Label { const char* name; QPoint place; };
    for (const Label& c : {Label{"Label1", {184, 8}}, Label{"Label5", {184, 24}}, Label{"Label2", {185, 40}},
                           Label{"Label6", {185, 56}}, Label{"Label4", {185, 72}}, Label{"Label7", {185, 88}},
                           Label{"Label8", {185, 104}}, Label{"Label9", {185, 120}}, Label{"Label10", {183, 136}},
                           Label{"Label3", {184, 166}}}) {
        auto* label = about.findChild<QLabel*>(QLatin1String(c.name));
        ASSERT_NE(label, nullptr) << c.name;
        EXPECT_EQ(label->pos(), c.place) << c.name;
        EXPECT_FALSE(label->text().trimmed().isEmpty()) << c.name;
        EXPECT_EQ(label->width(), label->sizeHint().width()) << c.name;
        // QRect::right is x + width - 1, so the last usable column of the 321 pixel window is 320.
        // A label at x 185 may be at most 136 wide: 185 + 136 - 1 = 320.
        EXPECT_LE(label->geometry().right(), about.width() - 1) << c.name << " runs out of the window";
    }
    EXPECT_EQ(about.Zamknij->text(), QStringLiteral("Zamknij"));
    EXPECT_EQ(about.Bevel1->frameShape(), QFrame::HLine);
    EXPECT_EQ(about.Bevel1->frameRect().top(), 0) << "the etched line runs along the top edge";
}

TEST(AboutWindow, FontsOfTheNoteAuthorButtonAndDescription)
{
    TAbout_Form about(nullptr);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    struct Case { const char* name; const char* family; int pixelSize; bool bold; };
    std::vector<Case> cases{{"Label3", "Arial", 13, true},
                            {"Zamknij", "MS Sans Serif", 13, true},
                            {"Memo1", "MS Sans Serif", 13, false}};
    for (const char* note : {"Label1", "Label5", "Label2", "Label6", "Label4", "Label7", "Label8", "Label9", "Label10"})
        cases.push_back({note, "MS Sans Serif", 11, true});
    for (const Case& c : cases) {
        auto* widget = about.findChild<QWidget*>(QLatin1String(c.name));
        ASSERT_NE(widget, nullptr) << c.name;
        // QFont::family gives the name that was asked for, not the face found for it, so this
        // holds on systems without these fonts too.
        EXPECT_EQ(widget->font().family(), QLatin1String(c.family)) << c.name;
        if (widget == about.Memo1) {
            // Smaller only where the faces of this system would not let it fit.
            EXPECT_LE(widget->font().pixelSize(), c.pixelSize);
            EXPECT_GE(widget->font().pixelSize(), 10);
        } else {
            EXPECT_EQ(widget->font().pixelSize(), c.pixelSize) << c.name;
        }
        EXPECT_EQ(widget->font().bold(), c.bold) << c.name;
    }
    EXPECT_EQ(about.Label3->palette().color(QPalette::WindowText), QColor(0, 0, 128)) << "the author line is navy";
    // The other side of the navy check: an ordinary label keeps the window's own text colour.
    EXPECT_EQ(about.Label1->palette().color(QPalette::WindowText),
              about.palette().color(QPalette::WindowText));
}

TEST(AboutWindow, DescriptionHasItsFifteenLines)
{
    // Never shown here, so the text has to be in place once the constructor is done.
    TAbout_Form about(nullptr);
    const std::vector<std::string> first{
        "    Durvan - program ułatwiający stworzenie ",
        " środowiska programowania dla dowolnego ",
        " kompilatora. ",
        "    Program umozliwia wywołanie dowolnego ",
        " edytora tekstu, wywołuje kompilator, ",
        " wyświetla opisy błędów kompilacji i uruchamia ",
        " skompilowany program. Istnieje także mozliwość ",
        " wywoływania plików pomocy.",
    };
    const QTextDocument* text = about.Memo1->document();
    // Blocks are the paragraphs of the document, counted before wrapping, so the number does not
    // depend on the font or the width. It is asserted first because the loops below index the
    // blocks by number.
    ASSERT_EQ(text->blockCount(), 15);
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(text->findBlockByNumber(i).text().toStdString(), first[std::size_t(i)]) << "line " << i + 1;
    // The last seven lines are not fixed word for word. They must not be blank, and the two
    // phrases looked for may stand on any of them.
    QString rest;
    for (int i = 8; i < 15; ++i) {
        EXPECT_FALSE(text->findBlockByNumber(i).text().trimmed().isEmpty()) << "line " << i + 1;
        rest += text->findBlockByNumber(i).text();
    }
    EXPECT_TRUE(rest.contains(QLatin1String("MIT"))) << "the licence note";
    EXPECT_TRUE(rest.contains(QStringLiteral("Kod źródłowy"))) << "where the source is kept";
}

TEST(AboutWindow, DescriptionIsFixedAndFitsItsArea)
{
    TAbout_Form about(nullptr);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    QPlainTextEdit* memo = about.Memo1;
    EXPECT_FALSE(memo->isEnabled());
    EXPECT_TRUE(memo->isReadOnly());
    EXPECT_EQ(memo->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
    EXPECT_EQ(memo->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    // It cannot be scrolled, so the last of the wrapped lines has to be in sight.
    QTextCursor end(memo->document());
    end.movePosition(QTextCursor::End);
    // cursorRect is relative to the viewport, so a line cut off at the bottom has its lower edge
    // beyond height - 1, and one scrolled off the top has a negative top.
    const QRect lastLine = memo->cursorRect(end);
    EXPECT_GE(lastLine.top(), 0);
    EXPECT_LE(lastLine.bottom(), memo->viewport()->height() - 1) << "the description is cut off";
}

TEST(AboutWindow, PictureIsDrawnFromTheTopLeftAndClipped)
{
    TAbout_Form about(nullptr);
    about.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&about));
    const QPixmap picture = about.Image1->pixmap();
    // The picture is one pixel narrower and eight pixels taller than its label (160x217 in
    // 161x209). Column 160 therefore shows no picture and the picture's last eight rows are cut
    // off.
    ASSERT_EQ(picture.size(), QSize(160, 217));
    // Both images are brought to the same format, since comparing whole images takes the format
    // into account as well as the pixels.
    const QImage seen = about.Image1->grab().toImage().convertToFormat(QImage::Format_RGB32);
    ASSERT_EQ(seen.size(), QSize(161, 209));
    const QImage natural = picture.toImage().convertToFormat(QImage::Format_RGB32);
    // The single points come before the whole comparison so that a failure names a place. Row 208
    // is the last one visible and column 159 the last one the picture covers.
    for (const QPoint& p : {QPoint(0, 0), QPoint(159, 0), QPoint(80, 100), QPoint(0, 208), QPoint(159, 208),
                            QPoint(40, 150), QPoint(120, 190)})
        EXPECT_EQ(seen.pixel(p), natural.pixel(p)) << "at " << p.x() << "," << p.y();
    EXPECT_EQ(seen.copy(0, 0, 160, 209), natural.copy(0, 0, 160, 209)) << "neither stretched nor centred";
}

TEST(AboutWindow, ModalWhileShownWithTheFocusOnZamknij)
{
    Owner owner;
    owner.window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&owner.window));
    TAbout_Form about(&owner.window);

    bool modal = false, onTop = false;
    QWidget* focus = nullptr;
    // Starts at -1, so the 0 expected later also proves that the answer ran.
    int clicksWhileShown = -1;
    const int result = ShowModally(about, [&](QWidget* shown) {
        modal = shown == &about && QApplication::activeModalWidget() == &about;
        onTop = about.windowHandle() && (about.windowHandle()->flags() & Qt::WindowStaysOnTopHint);
        // The focus comes with the activation, which may follow the showing.
        static_cast<void>(QTest::qWaitFor([&] { return about.focusWidget() != nullptr; }, 20000));
        // The wait's own result is dropped because a missing focus shows up here as null and fails
        // the comparison after the showing.
        focus = about.focusWidget();
        // Sent to the owner's native window rather than to the button, so that the modal block
        // applies to it as to a real click. The button fills its parent's area from (10, 10), 80
        // by 30, so the point is (49, 24) in the window.
        QTest::mouseClick(owner.window.windowHandle(), Qt::LeftButton, {}, owner.button.geometry().center());
        clicksWhileShown = owner.clicks;
        about.Zamknij->click();
    });
    EXPECT_TRUE(modal);
    EXPECT_TRUE(onTop);
    EXPECT_EQ(focus, about.Zamknij);
    EXPECT_EQ(clicksWhileShown, 0) << "the main window takes no input while the About window is up";
    EXPECT_EQ(result, int(QDialog::Rejected));
    EXPECT_FALSE(about.isVisible());

    // The same click at the same point now has to count. Without this, the zero above could also
    // mean that the click had missed the button.
    QTest::mouseClick(owner.window.windowHandle(), Qt::LeftButton, {}, owner.button.geometry().center());
    EXPECT_EQ(owner.clicks, 1) << "after Zamknij it does again";
}

TEST(AboutWindow, CloseBoxEndsTheShowingAndKeepsTheWindow)
{
    TAbout_Form about(nullptr);
    // The second round runs exec on the same object, which works only if closing hid the window
    // without destroying it.
    for (int showing = 0; showing < 2; ++showing) {
        const int result = ShowModally(about, [&](QWidget*) { about.close(); });
        EXPECT_EQ(result, int(QDialog::Rejected));
        EXPECT_FALSE(about.isVisible());
    }
}

TEST(FirstShowPlacement, CentresOnTheOwnerAndRaisesNegativeCoordinatesToZero)
{
    struct Case { QRect owner; QSize window; QPoint place; };
    // Each coordinate is the owner's plus half the difference in size, raised to 0 when negative.
    // First case: 100 + (552 - 321) / 2 = 215 and 400 + (130 - 478) / 2 = 226. Second case: 1 -
    // 174 = -173 becomes 0. In the last, -347 / 2 is -173 and gives 127, where rounding down would
    // give 126.
    for (const Case& c : std::vector<Case>{
             {{100, 400, 552, 130}, {321, 478}, {215, 226}},
             {{0, 1, 552, 130}, {321, 478}, {115, 0}},
             {{0, 1, 552, 130}, {551, 196}, {0, 0}},
             {{-300, 50, 400, 600}, {321, 478}, {0, 111}},
             {{200, 300, 551, 131}, {321, 478}, {315, 127}},   // halves truncate toward zero
         }) {
        EXPECT_EQ(CentredPlace(c.owner, c.window), c.place)
            << c.owner.x() << "," << c.owner.y() << " " << c.window.width() << "x" << c.window.height();
    }
}

// Moves a shown window as a user would drag it: through the window system.
void DragTo(QWidget& window, QPoint place)
{
    // The window system may carry out the move later, so the wait below holds until the widget
    // reports the new place. Without it the window could be closed before the move had arrived.
    window.windowHandle()->setFramePosition(place);
    EXPECT_TRUE(QTest::qWaitFor([&] { return window.pos() == place; }, 2000));
}

TEST(AboutWindow, CentredAtTheFirstShowingOnlyThenWhereItWasLeft)
{
    Owner owner;
    TAbout_Form about(&owner.window);
    QRect first, ownerFrame;
    QPoint second, third;
    ShowModally(about, [&](QWidget*) {
        first = about.frameGeometry();
        ownerFrame = owner.window.frameGeometry();
        DragTo(about, {37, 41});
        about.Zamknij->click();
    });
    // The owner moves between the showings, so a window centred anew would land somewhere other
    // than (37, 41).
    owner.window.move(300, 300);
    ShowModally(about, [&](QWidget*) {
        second = about.pos();
        about.Zamknij->click();
    });
    ShowModally(about, [&](QWidget*) {
        third = about.pos();
        about.Zamknij->click();
    });
    // Worked out from the frames, as the placement counts the window borders too. The owner stands
    // low enough at y 400 that the raising to zero does not come into play.
    EXPECT_EQ(first.topLeft(), QPoint(ownerFrame.x() + (ownerFrame.width() - first.width()) / 2,
                                      ownerFrame.y() + (ownerFrame.height() - first.height()) / 2));
    EXPECT_EQ(second, QPoint(37, 41));
    EXPECT_EQ(third, QPoint(37, 41));
}

TEST(AboutWindow, WithoutAMainWindowCentredOnTheScreen)
{
    TAbout_Form about(nullptr);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    QRect frame;
    ShowModally(about, [&](QWidget*) {
        frame = about.frameGeometry();
        about.Zamknij->click();
    });
    EXPECT_EQ(frame.center(), screen.center()) << "within the rounding of the halves";
}

TEST(AboutWindow, OpenedModallyByTheMenuItemCentredOnTheMainWindow)
{
    TMain_Form main;
    main.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&main));
    TAbout_Form about(&main);
    TAbout_Form* previous = About_Form;
    // The menu item opens the window this global points to. It is pointed at the local window for
    // the trigger and restored afterwards, so that it does not outlive what it points to.
    About_Form = &about;
    bool shown = false;
    QPoint centre;
    AnswerNextModal([&](QWidget* modal) {
        shown = modal == &about;
        centre = about.frameGeometry().center();
        about.Zamknij->click();
    });
    // Returns after the modal showing has ended, so the captured values are ready below.
    main.findChild<QAction*>(QStringLiteral("Oprogramie1"))->trigger();
    About_Form = previous;
    EXPECT_TRUE(shown);
    EXPECT_LE((centre - main.frameGeometry().center()).x(), 1);
    // The About window is much taller than the main one. Near the top of the screen its centred y
    // would be negative, and raising it to 0 pushes its centre below the main window's.
    EXPECT_GE(centre.y(), main.frameGeometry().center().y()) << "raised to the top of the screen, not above it";
    EXPECT_FALSE(about.isVisible());
}

} // namespace
