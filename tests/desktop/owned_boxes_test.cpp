/*
 * Opens message boxes under a live window manager and compares what the X server reports about
 * each one with the window that should own it. A modal box blocks its caller, so SeeNextBox or
 * AcceptNextFileDialog must be called before the box is opened; the callback they leave behind
 * inspects or answers the box, and the blocked call then returns. Measurements come back through a
 * SeenBox that the callback fills by reference. The caption is judged by pixels: CaptionAsDrawn
 * makes a reference picture once, and ContainsRow looks for it in the title bar of each box.
 */
#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include "desktop/support/desktop_test.h"
#include "desktop/support/x_windows.h"
#include "platform/process.h"
#include "support/qt/modal_answer.h"
#include "support/temp_folder.h"
#include "toolkit/file_dialog.h"
#include "toolkit/qt/application.h"
#include "toolkit/qt/qt_toolkit.h"
#include "windows/qt/About_Unit.h"
#include "windows/qt/Config_Unit.h"
#include "windows/qt/Main_Unit.h"
#include "windows/qt/Raport_Unit.h"

// Boxes and dialogs under a real window manager: each belongs to the window
// it concerns, even when it opens while another modal window is closing.
class OwnedBoxes : public DesktopTest {};

namespace {

constexpr int WaitMs = 10000;
// The window manager rounds a frame's middle to whole pixels.
constexpr int CentreSlack = 2;
const char* const OpenQuestion = "Uruchomić edytor tekstu?";
const char* const OpenCaption = " Czytanie pliku z dysku";

// The cast is unchecked; it holds because the desktop main creates a DurvanApplication before it
// runs the tests.
QtToolkit& QtUI() { return static_cast<DurvanApplication*>(QCoreApplication::instance())->qtToolkit(); }

// Shown, framed and active.
bool ShowActive(QWidget& window)
{
    window.show();
    if (!WaitUntilFramed(window))
        return false;
    // Activation is only a request to the window manager, so the result is awaited rather than
    // assumed.
    window.activateWindow();
    return QTest::qWaitFor([&] { return QApplication::activeWindow() == &window; }, WaitMs);
}

// The title bar as the window manager drew it: the frame above the client.
QImage TitleBar(unsigned long window)
{
    const std::optional<QRect> frame = OuterFrame(window), client = ClientRect(window);
    if (!frame || !client || client->top() <= frame->top())
        return {};
    // Window 0 is the root window: grabbing the client alone would leave out the frame. The fixed
    // pixel format lets pictures from different windows compare equal.
    return QGuiApplication::primaryScreen()
        ->grabWindow(0, frame->left(), frame->top(), frame->width(), client->top() - frame->top())
        .toImage()
        .convertToFormat(QImage::Format_RGB32);
}

// The caption's letters as the window manager draws them on a title bar with
// room to spare: the columns that differ from the bar's empty stretch.
QImage CaptionAsDrawn(const QString& caption)
{
    QWidget wide;
    wide.setWindowTitle(caption);
    wide.setGeometry(200, 600, 900, 60);
    if (!ShowActive(wide))
        return {};
    QTest::qWait(200);
    const QImage bar = TitleBar(wide.winId());
    if (bar.isNull())
        return {};
    const int empty = bar.width() / 5;  // between the icon and the letters
    // Starting crossed over means that a bar with no differing column ends with last < first,
    // which yields a null image.
    int first = bar.width(), last = -1;
    // The outer eighths are skipped because other things than letters are drawn there; a 900-pixel
    // bar is scanned from column 112 to 786. Each pixel is compared with column 180 of its own
    // row, so shading from top to bottom does not count as a letter.
    for (int x = bar.width() / 8; x < bar.width() * 7 / 8; ++x)
        for (int y = 0; y < bar.height(); ++y)
            if (bar.pixel(x, y) != bar.pixel(empty, y)) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
    return last < first ? QImage() : bar.copy(first, 0, last - first + 1, bar.height());
}

// Slides the letters along the bar and wants an exact match: 120 columns in a bar of 300 are tried
// at offsets 0 to 180. Only x varies because both pictures keep the full bar height. Letters wider
// than the bar give false.
bool ContainsRow(const QImage& bar, const QImage& letters)
{
    if (bar.height() != letters.height())
        return false;
    for (int x = 0; x + letters.width() <= bar.width(); ++x)
        if (bar.copy(x, 0, letters.width(), letters.height()) == letters)
            return true;
    return false;
}

// What the X server knows of the next box, noted once it is framed; then the
// box is closed as its close button would.
struct SeenBox {
    std::optional<unsigned long> owner;
    std::optional<QRect> frame;
    std::vector<QSize> icons;
    QImage titleBar;
};

// The SeenBox must outlive the modal call, since the callback writes to it later.
void SeeNextBox(SeenBox& seen)
{
    AnswerNextModal(
        [&seen](QWidget* box) {
            if (WaitUntilFramed(*box)) {
                QTest::qWait(100);
                seen.owner = TransientFor(box->winId());
                seen.frame = OuterFrame(box->winId());
                seen.icons = IconSizes(box->winId());
                seen.titleBar = TitleBar(box->winId());
                SaveScreenForReview("desktop_owned_box.png");
            }
            // Closing happens even if framing failed; otherwise the caller would stay blocked. The
            // empty frame then reports the failure.
            box->close();
        },
        WaitMs);
}

void AcceptNextFileDialog(const std::string& path)
{
    AnswerNextModal(
        [path](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            dialog->selectFile(QString::fromStdString(path));
            // QFileDialog declares accept protected, so it is invoked by name through the
            // meta-object.
            QMetaObject::invokeMethod(dialog, "accept");
        },
        WaitMs);
}

} // namespace

TEST_F(OwnedBoxes, EachBoxBelongsToItsWindowIsCentredOverItCarriesTheIconAndShowsItsCaption)
{
    TempFolder folder;
    folder.Write("Start.pas", "program Start;\r\nbegin\r\nend.\r\n");
    const QImage caption = CaptionAsDrawn(QString::fromUtf8(OpenCaption));
    ASSERT_FALSE(caption.isNull()) << "the window manager drew no caption to compare with";

    TMain_Form main;
    TRaport_Form report;
    struct Case {
        const char* name;
        bool reportAsks;
        std::function<void()> before;  // what closes just before the box opens
    };
    const std::vector<Case> cases{
        {"the open question after the file dialog", false,
         [&] {
             AcceptNextFileDialog(folder.File("Start.pas"));
             toolkit::FileDialogState state;
             state.title = "Czytaj plik programu";
             state.initialFolder = folder.path();
             ASSERT_TRUE(QtUI().RunFileDialog(toolkit::FileDialogKind::Open, state));
         }},
        {"the compile result after the busy box", false,
         [&] {
             platform::WatchedProcess compiler = platform::StartWatched("/bin/sleep", {"0.8"}, folder.path());
             EXPECT_EQ(QtUI().WaitForProcess(compiler, "Start.pas", WaitMs), toolkit::ProcessWaitResult::Exited);
         }},
        {"the second box after a missing compiler", false,
         [&] {
             // What this box shows is not checked; it only has to open and close just before the
             // one under test.
             SeenBox first;
             SeeNextBox(first);
             QtUI().MessageBox("Nie można odnaleźć pliku: /brak/fpc", " Błąd!", toolkit::WarningBox);
         }},
        {"a box the report window asks for", true, [] {}},
    };
    for (const Case& c : cases) {
        QWidget& owner = c.reportAsks ? static_cast<QWidget&>(report) : main;
        // The window that should own the box is activated last: main here, or report when it asks.
        ASSERT_TRUE(ShowActive(main)) << c.name;
        if (c.reportAsks) {
            ASSERT_TRUE(ShowActive(report)) << c.name;
        }
        c.before();
        // Armed only after before() is done, so that this callback meets the box under test and
        // not an earlier one.
        SeenBox seen;
        SeeNextBox(seen);
        EXPECT_EQ(QtUI().MessageBox(OpenQuestion, OpenCaption, toolkit::QuestionBox), toolkit::ResultNo) << c.name;

        ASSERT_TRUE(seen.frame) << c.name << ": the box was never framed";
        EXPECT_EQ(seen.owner, std::optional<unsigned long>(owner.winId())) << c.name;
        const std::optional<QRect> ownerFrame = OuterFrame(owner.winId());
        ASSERT_TRUE(ownerFrame) << c.name;
        // A box from x 300, 401 wide, has its centre at 500; a window from x 100, 800 wide, at
        // 499. The difference of 1 is within the slack.
        EXPECT_LE(std::abs(seen.frame->center().x() - ownerFrame->center().x()), CentreSlack)
            << c.name << ": box " << seen.frame->center().x() << ", window " << ownerFrame->center().x();
        EXPECT_LE(std::abs(seen.frame->center().y() - ownerFrame->center().y()), CentreSlack)
            << c.name << ": box " << seen.frame->center().y() << ", window " << ownerFrame->center().y();
        // The whole list is compared, so a missing icon or an additional size fails too.
        EXPECT_EQ(seen.icons, std::vector<QSize>{QSize(32, 32)}) << c.name << ": not the program's icon";
        EXPECT_TRUE(ContainsRow(seen.titleBar, caption)) << c.name << ": the caption is cut";
        report.hide();
    }
}

TEST_F(OwnedBoxes, EveryWindowCarriesTheProgramsIcon)
{
    TMain_Form main;
    TRaport_Form report;
    // Locals are destroyed in reverse order, so both dialogs are gone before the main window they
    // were given.
    TAbout_Form about(&main);
    TConfig_Form config(&main);
    ASSERT_TRUE(ShowActive(main));
    for (QWidget* window : std::vector<QWidget*>{&main, &report, &about, &config}) {
        window->show();
        ASSERT_TRUE(WaitUntilFramed(*window)) << window->objectName().toStdString();
        EXPECT_EQ(IconSizes(window->winId()), std::vector<QSize>{QSize(32, 32)}) << window->objectName().toStdString();
        if (window != &main)
            window->hide();
    }
}
