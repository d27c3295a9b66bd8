/*
 * Brings up a private X server and then a window manager on it, each as a child process. The
 * server reports its display number through a pipe, which becomes DISPLAY before the window
 * manager is started and inherits it. Any failure is put into problem_, which makes Ready() false,
 * and the constructor then stops whatever did start. Every wait has a time limit.
 */
#include "desktop/support/x_session.h"

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// Generous: a loaded machine runs many of these sessions at once.
constexpr auto StartLimit = std::chrono::seconds(30);
constexpr auto PollStep = std::chrono::milliseconds(20);
// Several polls fit between two mappings of the probe, 300 / 20 = 15, so the window manager has
// time to react before the next try.
constexpr auto ProbeRetry = std::chrono::milliseconds(300);
constexpr const char* ScreenSize = "1280x1024x24";

const XSession* current = nullptr;

// Starts argv[0] from PATH with its output silenced; keepFd stays open in the
// child. The child gets SIGTERM when this process ends, however it ends.
pid_t Spawn(const std::vector<std::string>& args, int keepFd = -1)
{
    // The pointers lead into the strings of args, which must stay alive until execvp; the list has
    // to end with a null pointer.
    std::vector<char*> argv;
    for (const std::string& arg : args)
        argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    const pid_t parent = getpid();
    const pid_t pid = fork();
    // The parent returns here with the child's pid, or with -1 when fork failed; everything below
    // runs in the child.
    if (pid != 0)
        return pid;
    // The death signal covers only a parent that dies after this call. One that died earlier shows
    // as a changed getppid(), and the child then leaves by itself.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    if (getppid() != parent)
        _exit(127);
    const int quiet = open("/dev/null", O_RDWR);
    dup2(quiet, STDIN_FILENO);
    dup2(quiet, STDOUT_FILENO);
    dup2(quiet, STDERR_FILENO);
    // Inherited descriptors from 3 to 1023 are closed, so the child does not hold the test
    // binary's files open; only keepFd is spared.
    for (int fd = STDERR_FILENO + 1; fd < 1024; ++fd)
        if (fd != keepFd)
            close(fd);
    execvp(argv[0], argv.data());
    // Reached only if execvp failed. _exit skips the exit handlers and stdio buffers copied from
    // the parent.
    _exit(127);
}

// A true answer also reaps the child, so it is given once: the next call for the same pid returns
// false. Callers must drop the pid after it.
bool Exited(pid_t pid)
{
    int status = 0;
    return waitpid(pid, &status, WNOHANG) == pid;
}

// Asks with SIGTERM, waits up to 3 seconds, then uses SIGKILL and reaps. Setting pid to -1 makes a
// second call do nothing, which Stop relies on when both constructor and destructor call it.
void StopProcess(pid_t& pid)
{
    if (pid <= 0)
        return;
    kill(pid, SIGTERM);
    const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (!Exited(pid)) {
        if (std::chrono::steady_clock::now() > limit) {
            kill(pid, SIGKILL);
            waitpid(pid, nullptr, 0);
            break;
        }
        std::this_thread::sleep_for(PollStep);
    }
    pid = -1;
}

// A window manager that follows the EWMH announces itself on the root window.
bool WindowManagerRunning(Display* display)
{
    const Atom check = XInternAtom(display, "_NET_SUPPORTING_WM_CHECK", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const bool found = XGetWindowProperty(display, DefaultRootWindow(display), check, 0, 1, False, XA_WINDOW,
                                          &type, &format, &count, &after, &data) == Success &&
                       type == XA_WINDOW && count == 1;
    if (data)
        XFree(data);
    return found;
}

// A window manager puts a window it manages inside a frame of its own, so the window's parent is
// then no longer the root.
bool Framed(Display* display, Window window)
{
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(display, window, &root, &parent, &children, &count))
        return false;
    if (children)
        XFree(children);
    return parent != root;
}

}  // namespace

XSession::XSession()
{
    StartServer();
    if (Ready())
        StartWindowManager();
    // A server left without its window manager is of no use to the tests, so a half-started
    // session is taken down at once.
    if (!Ready())
        Stop();
}

XSession::~XSession()
{
    Stop();
}

void XSession::Stop()
{
    // The window manager goes first, since it is a client of the server.
    StopProcess(windowManager_);
    StopProcess(server_);
}

// Xvfb picks a free display number itself (-displayfd) and writes it once it
// accepts connections, so parallel test binaries never race for a number.
void XSession::StartServer()
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0) {
        problem_ = "no pipe for Xvfb";
        return;
    }
    server_ = Spawn({"Xvfb", "-displayfd", std::to_string(pipeFds[1]), "-screen", "0", ScreenSize, "-nolisten",
                     "tcp", "-noreset"},
                    pipeFds[1]);
    // The parent's copy of the write end must go, or read would never see the end of the pipe if
    // Xvfb died without writing.
    close(pipeFds[1]);
    std::string number;
    const auto limit = std::chrono::steady_clock::now() + StartLimit;
    // The number may arrive in pieces, "1" and then "2\n", so only the newline ends it. Each turn
    // waits just for what is left of the limit; a timeout, an error and a closed pipe all leave
    // the loop.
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
    // A server that is running but never answered keeps its pid here, so that the constructor's
    // Stop can end it.
    if (server_ < 0 || number.empty() || number.back() != '\n') {
        problem_ = "Xvfb could not be started (is the package xvfb installed?)";
        return;
    }
    // "12\n" becomes ":12". DISPLAY is set for this whole process, so later children and the
    // application object find the same server.
    number.pop_back();
    displayName_ = ":" + number;
    setenv("DISPLAY", displayName_.c_str(), 1);
}

void XSession::StartWindowManager()
{
    Display* display = XOpenDisplay(displayName_.c_str());
    if (!display) {
        problem_ = "Xvfb started on " + displayName_ + " but refuses connections";
        return;
    }
    windowManager_ = Spawn({"openbox", "--sm-disable"});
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
            XUnmapWindow(display, probe);
            XMapWindow(display, probe);
            XFlush(display);
            mapped = now;
        }
        // A failed fork counts as gone, like a window manager that has exited.
        const bool gone = windowManager_ < 0 || Exited(windowManager_);
        if (gone || now > limit) {
            // Exited has already reaped this child, so its pid must not reach StopProcess, which
            // would signal a number no longer its own.
            if (gone)
                windowManager_ = -1;
            problem_ = "openbox could not be started on " + displayName_ + " (is the package openbox installed?)";
            break;
        }
        std::this_thread::sleep_for(PollStep);
    }
    if (probe)
        XDestroyWindow(display, probe);
    XCloseDisplay(display);
}

const XSession& Desktop()
{
    return *current;
}

void SetDesktop(const XSession* session)
{
    current = session;
}
