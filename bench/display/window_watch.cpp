/*
 * Times what a program shows on an X display and drives it with synthetic input. Pump() is the
 * centre: it takes in events and recorded requests, stamps them with their arrival time and keeps
 * the state of each top-level window in windows_. The waiting methods check that state and pump
 * until it fits or the time is up. Forget() separates one measurement from the next, so it is
 * called before the action to be timed. Map requests come over a second connection, which is
 * optional.
 */
#include "window_watch.h"

#include <cstring>
#include <stdexcept>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/Xproto.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/Xdamage.h>
#include <X11/extensions/record.h>
#include <poll.h>
#include <unistd.h>

#include "bench_support.h"
#include "display/x_properties.h"

namespace bench {


WindowWatch::WindowWatch(const std::string& display)
{
    display_ = XOpenDisplay(display.c_str());
    if (!display_)
        throw std::runtime_error("cannot open display " + display);
    XSetErrorHandler(IgnoreXError);
    int damageErrors = 0, testEvents = 0, testErrors = 0, major = 0, minor = 0;
    if (!XDamageQueryExtension(display_, &damageEvents_, &damageErrors))
        throw std::runtime_error("the display has no DAMAGE extension");
    if (!XTestQueryExtension(display_, &testEvents, &testErrors, &major, &minor))
        throw std::runtime_error("the display has no XTEST extension");
    XSelectInput(display_, DefaultRootWindow(display_), SubstructureNotifyMask);
    // The server has taken in the selection before the constructor returns, so a window created by
    // a program started afterwards is not missed.
    XSync(display_, False);
    StartRecording();
}

WindowWatch::~WindowWatch()
{
    Forget();
    if (recordData_) {
        // The context is stopped from the control connection, and the sync has the server finish
        // that before the data connection is closed.
        XRecordDisableContext(display_, recordContext_);
        XRecordFreeContext(display_, recordContext_);
        XSync(display_, False);
        XCloseDisplay(recordData_);
    }
    XCloseDisplay(display_);
}

// Each failure here leaves recordData_ null: Records() is then false and MapRequestNs() finds
// nothing, while the rest of the watch works without it.
void WindowWatch::StartRecording()
{
    int major = 0, minor = 0;
    if (!XRecordQueryVersion(display_, &major, &minor))
        return;
    recordData_ = XOpenDisplay(DisplayString(display_));
    if (!recordData_)
        return;
    XRecordRange* range = XRecordAllocRange();
    // First and last are the same, so this one core request is recorded and no other.
    range->core_requests.first = X_MapWindow;
    range->core_requests.last = X_MapWindow;
    XRecordClientSpec clients = XRecordAllClients;
    recordContext_ = XRecordCreateContext(display_, 0, &clients, 1, &range, 1);
    XFree(range);
    // The context is created on one connection and enabled on the other; the sync makes sure that
    // it exists by then.
    XSync(display_, False);
    if (!recordContext_ ||
        !XRecordEnableContextAsync(
            recordData_, recordContext_, [](XPointer watch, XRecordInterceptData* data) { Recorded(watch, data); },
            reinterpret_cast<XPointer>(this))) {
        XCloseDisplay(recordData_);
        recordData_ = nullptr;
    }
}

// Runs inside XRecordProcessReplies(), so pumpedNs_ must be set before that call for the noted
// time to be right. The callback owns the intercepted data and has to free it, whatever its
// category.
void WindowWatch::Recorded(char* watch, void* intercepted)
{
    auto* self = reinterpret_cast<WindowWatch*>(watch);
    auto* data = static_cast<XRecordInterceptData*>(intercepted);
    // A map request as the client sent it: the opcode, then the window at byte 4.
    if (data->category == XRecordFromClient && data->data_len >= 2 && data->data[0] == X_MapWindow) {
        std::uint32_t window = 0;
        std::memcpy(&window, data->data + 4, sizeof window);
        // The client's own request comes first; the window manager maps it again after.
        self->mapRequests_.emplace(window, self->pumpedNs_);
    }
    XRecordFreeData(data);
}

std::optional<std::int64_t> WindowWatch::MapRequestNs(unsigned long window) const
{
    const auto found = mapRequests_.find(window);
    if (found == mapRequests_.end())
        return std::nullopt;
    return found->second;
}

bool WindowWatch::Pump(int timeoutMs)
{
    // Waits only with an empty queue, since events Xlib has already read would not wake poll.
    if (!XPending(display_)) {
        pollfd ready[2] = {{ConnectionNumber(display_), POLLIN, 0}, {-1, POLLIN, 0}};
        if (recordData_)
            ready[1].fd = ConnectionNumber(recordData_);
        if (poll(ready, recordData_ ? 2 : 1, timeoutMs) <= 0)
            return false;
    }
    // The moment the events arrived, before any request of ours about them.
    const std::int64_t arrived = NowNs();
    if (recordData_) {
        pumpedNs_ = arrived;
        XRecordProcessReplies(recordData_);
    }
    while (XPending(display_)) {
        XEvent event;
        XNextEvent(display_, &event);
        if (event.type == CreateNotify && !event.xcreatewindow.override_redirect &&
            event.xcreatewindow.parent == DefaultRootWindow(display_)) {
            // It cannot be drawn on before the window manager has mapped it, so
            // the damage object is in place in time.
            const Window window = event.xcreatewindow.window;
            // Once the window manager has put the window in a frame, it is no longer a child of
            // the root, whose events then stop covering it. Its own structure events still tell of
            // hiding and destruction.
            XSelectInput(display_, window, StructureNotifyMask);
            // A new window may reuse the number of one destroyed before.
            windows_[window] = Watched{XDamageCreate(display_, window, XDamageReportNonEmpty)};
        } else if (event.type == DestroyNotify) {
            // The entry is only marked and stays until Forget(), so a painting noted before the
            // window went can still be reported.
            const auto found = windows_.find(event.xdestroywindow.window);
            if (found != windows_.end())
                found->second.gone = found->second.destroyed = true;
        } else if (event.type == UnmapNotify || event.type == MapNotify) {
            // A window kept hidden between its showings, as a ready box is.
            const auto found = windows_.find(event.type == MapNotify ? event.xmap.window : event.xunmap.window);
            // Destruction is final: a late map or unmap event does not change such an entry.
            if (found != windows_.end() && !found->second.destroyed)
                found->second.gone = event.type == UnmapNotify;
        } else if (event.type == damageEvents_ + XDamageNotify) {
            const auto* damage = reinterpret_cast<XDamageNotifyEvent*>(&event);
            // Only the first painting since the last Forget() sets the time.
            const auto found = windows_.find(damage->drawable);
            if (found != windows_.end() && !found->second.paintedNs)
                found->second.paintedNs = arrived;
            // XDamageReportNonEmpty reports only when the damage goes from empty to non-empty.
            // Without emptying it here, the next painting would bring no event.
            XDamageSubtract(display_, damage->damage, 0, 0);
        }
    }
    XFlush(display_);
    return true;
}

int WindowWatch::WindowPid(unsigned long window)
{
    const std::vector<unsigned char> pid = Property(display_, window, "_NET_WM_PID", XA_CARDINAL);
    // Items of 32 bits arrive as longs, so a present pid fills at least one long; -1 stands for a
    // window that names none.
    return pid.size() >= sizeof(long) ? int(*reinterpret_cast<const long*>(pid.data())) : -1;
}


std::string WindowWatch::WindowTitle(unsigned long window) { return bench::WindowTitle(display_, window); }

// Looks before it pumps, so a painting already noted is returned at once. Pid and title are asked
// for again on each pass, since a program may set them after the window is created; the time
// returned is still that of the painting.
std::optional<WindowWatch::Painted> WindowWatch::WaitFirstPaint(int pid, const std::string& title, int timeoutMs)
{
    const std::int64_t deadline = NowNs() + std::int64_t(timeoutMs) * 1000000;
    for (;;) {
        for (auto& [window, watched] : windows_)
            if (watched.paintedNs && WindowPid(window) == pid && WindowTitle(window) == title)
                return Painted{window, watched.paintedNs};
        const std::int64_t left = deadline - NowNs();
        if (left <= 0)
            return std::nullopt;
        // Rounded up, so that 0.4 ms left waits 1 ms and does not spin with a timeout of 0.
        Pump(int(left / 1000000) + 1);
    }
}

void WindowWatch::MovePointer(int x, int y)
{
    XTestFakeMotionEvent(display_, -1, x, y, 0);
    XSync(display_, False);
}

std::int64_t WindowWatch::Click(int x, int y)
{
    MovePointer(x, y);
    // The button sees the pointer enter before it is pressed, as with a hand.
    usleep(30000);
    XTestFakeButtonEvent(display_, 1, True, 0);
    XSync(display_, False);
    usleep(30000);
    // Taken before the release is sent, so sending it counts towards the measured time. The flush
    // after it does not wait for the server, so the caller can start watching at once.
    const std::int64_t released = NowNs();
    XTestFakeButtonEvent(display_, 1, False, 0);
    XFlush(display_);
    return released;
}

bool WindowWatch::Origin(unsigned long window, int& x, int& y)
{
    Window child = 0;
    // The window may sit inside a window manager's frame, so its own 0, 0 is translated to the
    // root window.
    return XTranslateCoordinates(display_, window, DefaultRootWindow(display_), 0, 0, &x, &y, &child);
}

// This only asks: the window goes when its program acts on the message, which is why a wait has to
// follow.
void WindowWatch::Close(unsigned long window)
{
    XEvent message{};
    message.xclient.type = ClientMessage;
    message.xclient.window = window;
    message.xclient.message_type = XInternAtom(display_, "WM_PROTOCOLS", False);
    message.xclient.format = 32;
    message.xclient.data.l[0] = long(XInternAtom(display_, "WM_DELETE_WINDOW", False));
    message.xclient.data.l[1] = CurrentTime;
    XSendEvent(display_, window, False, NoEventMask, &message);
    XFlush(display_);
}

bool WindowWatch::WaitGone(unsigned long window, int timeoutMs)
{
    const std::int64_t deadline = NowNs() + std::int64_t(timeoutMs) * 1000000;
    for (;;) {
        // A window that is not in the list counts as gone, as does one that is merely hidden.
        const auto found = windows_.find(window);
        if (found == windows_.end() || found->second.gone)
            return true;
        const std::int64_t left = deadline - NowNs();
        if (left <= 0)
            return false;
        Pump(int(left / 1000000) + 1);
    }
}

void WindowWatch::Forget()
{
    // Windows that live on are watched for their next painting.
    for (auto watched = windows_.begin(); watched != windows_.end();)
        if (watched->second.destroyed) {
            watched = windows_.erase(watched);
        } else {
            watched->second.paintedNs = 0;
            ++watched;
        }
    XSync(display_, False);
    // Takes in the map requests recorded so far, so that they are cleared here and not later
    // mistaken for new ones.
    if (recordData_)
        XRecordProcessReplies(recordData_);
    mapRequests_.clear();
}

} // namespace bench
