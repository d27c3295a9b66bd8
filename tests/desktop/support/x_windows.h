#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <ostream>

#include <sys/types.h>

#include <QImage>
#include <QRect>
#include <QSize>

class QWidget;

// What the X server itself knows about windows, asked over a connection of
// the test's own, so that it also sees the windows of other processes.

// The outer rectangle of a top-level window on the root window: the window
// manager's frame around it, or the window itself where it has none.
std::optional<QRect> OuterFrame(unsigned long window);

// The client window's own rectangle in root coordinates.
std::optional<QRect> ClientRect(unsigned long window);

// The window named by WM_TRANSIENT_FOR: the one the window manager keeps it over.
std::optional<unsigned long> TransientFor(unsigned long window);

// The sizes of the icons in _NET_WM_ICON, as the window manager gets them.
std::vector<QSize> IconSizes(unsigned long window);

// The _NET_WM_PID of a client window; 0 when it has none.
pid_t WindowPid(unsigned long window);

// Runs the event loop until condition holds; false when the time is up.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs = 30000);

// Shows nothing itself: waits, running the event loop, until the window
// manager has framed the widget's window and the frame has stopped moving.
bool WaitUntilFramed(QWidget& window, int timeoutMs = 10000);
// Waits until the window manager has let go of the hidden widget's window:
// its frame is gone and the window is back on the root window.
bool WaitUntilUnframed(QWidget& window, int timeoutMs = 10000);
// Waits without running the event loop, so that the program paints nothing
// meanwhile, until the server shows the window; false when the time is up.
bool WaitViewableUnpainted(unsigned long window, int timeoutMs = 10000);
// The window's pixels as the server holds them now.
QImage WindowPixels(unsigned long window);
// Has the server draw the window's background over all of it, as it does
// where a window is uncovered.
void ClearToBackground(unsigned long window);
// What the server knows of a window, for a failure's message.
std::string WindowState(unsigned long window);

// The top-level client windows (those with WM_STATE) whose _NET_WM_NAME or
// WM_NAME equals title, in stacking order.
std::vector<unsigned long> ClientWindowsNamed(const std::string& title);

// Waits, running the event loop, until a client window of that title exists.
std::optional<unsigned long> WaitForClientWindow(const std::string& title, int timeoutMs = 10000);

// When DURVAN_RENDER_DIR is set, saves the whole screen there as fileName for
// a person to look at; otherwise does nothing.
void SaveScreenForReview(const std::string& fileName);

// So that a failed comparison shows the rectangle, not its bytes.
inline void PrintTo(const QRect& rect, std::ostream* out)
{
    *out << rect.x() << "," << rect.y() << " " << rect.width() << "x" << rect.height();
}
inline void PrintTo(const QPoint& point, std::ostream* out)
{
    *out << point.x() << "," << point.y();
}
