/*
 * Brings up an X server and then a window manager on it; the constructor returns when both can be
 * used or problem_ says why not. StartServer learns the display number through a pipe and puts it
 * into displayName_ and DISPLAY. StartWindowManager needs both, so it runs second and only while
 * Ready() holds. An empty problem_ is the sign of success, and after a failure Stop ends whatever
 * was started.
 */
#include "support/x/x_session.h"

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>
#include <unistd.h>

namespace {

// Generous: a loaded machine runs many of these sessions at once.
constexpr auto StartLimit = std::chrono::seconds(30);
constexpr auto PollStep = std::chrono::milliseconds(20);
constexpr auto ProbeRetry = std::chrono::milliseconds(300);
constexpr const char* ScreenSize = "1280x1024x24";

// A window manager that follows the EWMH announces itself on the root window.
bool WindowManagerRunning(Display* display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    // A missing property still gives Success, but with type None, so type and count are checked as
    // well.
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data) == Success &&
                       type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    return found;
}

bool Framed(Display* display, Window window)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return false;
    if (children)
        XFree(children);
    // A window manager that frames a window moves it into a window of its own, so its parent is no
    // longer the root.
    return parent != root;
}

}  // namespace

XSession::XSession()
{
    StartServer();
    if (Ready())
        StartWindowManager();
    if (!Ready())
        Stop();
}

XSession::~XSession()
{
    Stop();
}

void XSession::Stop()
{
    // The window manager is a client of the server, so it goes first. Resetting an empty optional
    // does nothing, so Stop may run twice.
    windowManager_.reset();
    server_.reset();
}

// Xvfb picks a free display number itself (-displayfd) and writes it once it
// accepts connections, so parallel sessions never race for a number.
void XSession::StartServer()
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        problem_ = "no pipe for Xvfb";
        return;
    }
    server_.emplace(std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0",
                                             ScreenSize, "-nolisten", "tcp", "-noreset"},
                    StartOptions{.quiet = true, .keepFd = pipeFds[1]});
    // The child holds its own copy. With this one closed, a server that dies leaves the pipe
    // without a writer, and the read below returns 0 at once instead of the poll lasting the whole
    // limit.
    close(pipeFds[1]);
    std::string number;
    const auto limit = std::chrono::steady_clock::now() + StartLimit;
    // The number may come in pieces; only the newline shows that it is whole, so the "1" of "12"
    // is not taken for the display.
    while (number.empty() || number.back() != '\n') {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(limit - std::chrono::steady_clock::now());
        pollfd ready{pipeFds[0], POLLIN, 0};
        char chunk[16];
        const ssize_t got = left.count() > 0 && poll(&ready, 1, int(left.count())) > 0
                                ? read(pipeFds[0], chunk, sizeof chunk)
                                : 0;
        if (got <= 0)
            break;
        number.append(chunk, size_t(got));
    }
    close(pipeFds[0]);
    if (number.empty() || number.back() != '\n') {
        problem_ = "Xvfb could not be started (is the package xvfb installed?)";
        return;
    }
    number.pop_back();
    displayName_ = ":" + number;
    // openbox is given no display argument; it finds the server through this variable, which the
    // fork hands down.
    setenv("DISPLAY", displayName_.c_str(), 1);
}

void XSession::StartWindowManager()
{
    Display* display = XOpenDisplay(displayName_.c_str());
    if (!display) {
        problem_ = "Xvfb started on " + displayName_ + " but refuses connections";
        return;
    }
    windowManager_.emplace(std::vector<std::string>{"openbox", "--sm-disable"}, StartOptions{.quiet = true});
    // openbox announces itself before it takes windows in, and a window
    // mapped in between is never managed: it is ready once it has framed a
    // probe, which is mapped anew until it does.
    const auto limit = std::chrono::steady_clock::now() + StartLimit;
    Window probe = 0;
    auto mapped = std::chrono::steady_clock::now();
    while (!probe || !Framed(display, probe)) {
        const auto now = std::chrono::steady_clock::now();
        if (!probe && WindowManagerRunning(display)) {
            probe = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, 0, 10, 10, 0, 0, 0);
            XMapWindow(display, probe);
            XFlush(display);
            mapped = now;
        } else if (probe && now - mapped > ProbeRetry) {
            // Mapping a window that is already mapped does nothing, so it is unmapped first to
            // make a new request.
            XUnmapWindow(display, probe);
            XMapWindow(display, probe);
            XFlush(display);
            mapped = now;
        }
        // Looked at in each round, so an openbox that exits early ends the wait at once.
        if (!windowManager_->Running() || now > limit) {
            problem_ = "openbox could not be started on " + displayName_ + " (is the package openbox installed?)";
            break;
        }
        std::this_thread::sleep_for(PollStep);
    }
    if (probe)
        XDestroyWindow(display, probe);
    XCloseDisplay(display);
}
