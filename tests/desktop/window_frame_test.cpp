#include <functional>
#include <optional>

#include <QRect>

#include "desktop/support/desktop_test.h"
#include "desktop/support/x_windows.h"
#include "windows/qt/Main_Unit.h"
#include "windows/qt/Raport_Unit.h"

// The first places are the outer window's, frame included, as the window
// manager draws it; the title bar must stay on the screen.
class WindowFrame : public DesktopTest {};

namespace {

// Durvan places its window again once it knows the frame; a loaded window
// manager may frame it first and follow the new place only much later.
bool WaitUntilFrameIs(const QWidget& window, const std::function<bool(const QRect&)>& wanted)
{
    return WaitUntil([&] {
        const std::optional<QRect> frame = OuterFrame(window.winId());
        return frame && wanted(*frame);
    });
}

}  // namespace

TEST_F(WindowFrame, MainWindowsFrameStartsAtZeroOne)
{
    TMain_Form window;
    window.show();
    ASSERT_TRUE(WaitUntilFramed(window)) << "openbox never framed the main window: " << WindowState(window.winId());
    WaitUntilFrameIs(window, [](const QRect& frame) { return frame.topLeft() == QPoint(0, 1); });
    SaveScreenForReview("desktop_main_window_frame.png");
    const std::optional<QRect> frame = OuterFrame(window.winId());
    const std::optional<QRect> client = ClientRect(window.winId());
    ASSERT_TRUE(frame && client);
    EXPECT_EQ(frame->topLeft(), QPoint(0, 1));
    EXPECT_GT(client->top(), frame->top()) << "the window manager drew no title bar";
}

TEST_F(WindowFrame, ReportWindowsFrameStartsAt140_8Sized709x615)
{
    TMain_Form owner;
    TRaport_Form window;
    window.show();
    ASSERT_TRUE(WaitUntilFramed(window)) << "openbox never framed the report window: " << WindowState(window.winId());
    const QRect firstFrame(140, 8, 709, 615);
    WaitUntilFrameIs(window, [&](const QRect& frame) { return frame == firstFrame; });
    SaveScreenForReview("desktop_report_window_frame.png");
    const std::optional<QRect> frame = OuterFrame(window.winId());
    ASSERT_TRUE(frame);
    EXPECT_EQ(*frame, firstFrame);

    // Shown again, it opens where it was, at the size it had.
    window.hide();
    ASSERT_TRUE(WaitUntilUnframed(window)) << "openbox kept the hidden report window: " << WindowState(window.winId());
    window.show();
    ASSERT_TRUE(WaitUntilFramed(window)) << WindowState(window.winId());
    WaitUntilFrameIs(window, [&](const QRect& again) { return again == *frame; });
    EXPECT_EQ(OuterFrame(window.winId()), frame);
}

// Without a frame from the window manager, the client itself goes there.
TEST_F(WindowFrame, WithoutAFrameTheClientTakesThePlaceAndSize)
{
    TRaport_Form window;
    window.setWindowFlag(Qt::FramelessWindowHint);
    window.show();
    ASSERT_TRUE(WaitUntilFramed(window)) << WindowState(window.winId());
    const QRect firstPlace(140, 8, 709, 615);
    WaitUntil([&] { return ClientRect(window.winId()) == firstPlace; });
    const std::optional<QRect> client = ClientRect(window.winId());
    ASSERT_TRUE(client);
    EXPECT_EQ(*client, firstPlace);
}
