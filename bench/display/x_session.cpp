/*
 * Provides an X display for the measurements: either the one named in the environment, used as it
 * is, or a private Xvfb with openbox. The server has to come first, because its display number,
 * read from a pipe, is what the window manager is started with. The two pids stay at -1 when
 * nothing was started, and the destructor goes by them.
 */
#include "x_session.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include "bench_support.h"

namespace bench {

namespace {

constexpr int StartLimitMs = 10000;

// Opens a new connection for each question, so it also answers false while the server accepts
// none. Without the property the call still succeeds but returns no items, hence the test for one.
bool WindowManagerRunning(const std::string& display)
{
    Display* connection = XOpenDisplay(display.c_str());
    if (!connection)
        return false;
    // An EWMH window manager names its check window on the root.
    const Atom check = XInternAtom(connection, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(connection, DefaultRootWindow(connection), check, 0, 1, False,
                                          XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
                       count == 1;
    if (data)
        XFree(data);
    XCloseDisplay(connection);
    return found;
}

} // namespace

XSession::XSession()
{
    if (const char* given = std::getenv("DURVAN_BENCH_DISPLAY"); given && *given) {
        display_ = given;
        // Both pids are still -1, so the destructor leaves the given display running and
        // ownServer() is false.
        return;
    }
    StartServer();
    try {
        StartWindowManager();
    } catch (...) {
        // The destructor does not run for an object whose constructor throws, so the server has to
        // be ended here.
        kill(server_, SIGTERM);
        EndProcess(server_, 2000);
        throw;
    }
}

XSession::~XSession()
{
    // The window manager goes first, while the server it is connected to still runs.
    if (windowManager_ > 0) {
        kill(windowManager_, SIGTERM);
        EndProcess(windowManager_, 2000);
    }
    if (server_ > 0) {
        kill(server_, SIGTERM);
        EndProcess(server_, 2000);
    }
}

void XSession::StartServer()
{
    // Xvfb picks a free display number itself and writes it to descriptor 3.
    int ends[2];
    if (pipe2(ends, O_CLOEXEC) != 0)
        throw std::runtime_error("pipe failed");
    server_ = StartProcess({"/usr/bin/Xvfb", "-displayfd", "3", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
                           "/", {}, ends[1]);
    // With this copy closed, a server that dies early brings end of file, and the loop stops
    // without waiting out the limit.
    close(ends[1]);
    std::string number;
    const std::int64_t deadline = NowNs() + std::int64_t(StartLimitMs) * 1000000;
    // The number may arrive in pieces, so only the newline shows it is complete: "99\n" becomes
    // ":99". The 100 ms poll lets the deadline be checked while nothing comes.
    while (number.find('\n') == std::string::npos && NowNs() < deadline) {
        pollfd ready{ends[0], POLLIN, 0};
        if (poll(&ready, 1, 100) <= 0)
            continue;
        char buffer[16];
        const ssize_t got = read(ends[0], buffer, sizeof buffer);
        if (got <= 0)
            break;
        number.append(buffer, std::size_t(got));
    }
    close(ends[0]);
    if (number.find('\n') == std::string::npos) {
        kill(server_, SIGTERM);
        EndProcess(server_, 2000);
        server_ = -1;
        throw std::runtime_error("Xvfb did not start (is it installed?)");
    }
    display_ = ":" + number.substr(0, number.find('\n'));
}

void XSession::StartWindowManager()
{
    windowManager_ = StartProcess({"/usr/bin/openbox"}, "/", {{"DISPLAY", display_}});
    const std::int64_t deadline = NowNs() + std::int64_t(StartLimitMs) * 1000000;
    // A started process is not yet a working window manager; windows opened before it is ready
    // would not be managed as usual.
    while (!WindowManagerRunning(display_)) {
        if (NowNs() >= deadline)
            throw std::runtime_error("openbox did not start on " + display_ + " (is it installed?)");
        usleep(20000);
    }
}

} // namespace bench
