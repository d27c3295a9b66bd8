/*
 * Measures how long a program leaves its window unresponsive, by pinging it from a separate thread
 * and X connection. Run() looks for the window by title, then sends numbered pings on a fixed
 * schedule and matches the answers to them by number. The ping list and the problem text belong to
 * that thread until Stop() has joined it. LongestUnansweredMs() then reduces the list to the worst
 * wait within a span of time.
 */
#include "ping_watch.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <stdexcept>

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <poll.h>

#include "bench_support.h"
#include "display/x_properties.h"

namespace bench {

namespace {

// The window manager's list of client windows, newest last.
std::vector<Window> ClientWindows(Display* display)
{
    // The length counts 32-bit items, so up to 4096 windows are read.
    const std::vector<unsigned char> list =
        Property(display, DefaultRootWindow(display), "_NET_CLIENT_LIST", XA_WINDOW, 4096);
    std::vector<Window> windows(list.size() / sizeof(Window));
    std::memcpy(windows.data(), list.data(), windows.size() * sizeof(Window));
    return windows;
}

} // namespace

// The thread starts in the initializer list. That works because thread_ is declared last, so every
// member Run() uses is already built.
PingWatch::PingWatch(const std::string& display, const std::string& title, int intervalMs, const std::string& ready)
    : display_(display), title_(title), ready_(ready), intervalMs_(intervalMs), thread_([this] { Run(); })
{
}

PingWatch::~PingWatch()
{
    stop_ = true;
    if (thread_.joinable())
        thread_.join();
}

std::vector<PingWatch::Ping> PingWatch::Stop()
{
    stop_ = true;
    // After the join nothing else touches pings_ or problem_, so they are read without a lock.
    if (thread_.joinable())
        thread_.join();
    if (!problem_.empty())
        throw std::runtime_error(problem_);
    return pings_;
}

void PingWatch::Run()
{
    Display* display = XOpenDisplay(display_.c_str());
    if (!display) {
        problem_ = "cannot open display " + display_;
        return;
    }
    XSetErrorHandler(IgnoreXError);
    const Window root = DefaultRootWindow(display);
    // Answers go to the root window, for those who listen to its structure
    // (Qt's) or its substructure (Wine's).
    XSelectInput(display, root, StructureNotifyMask | SubstructureNotifyMask);
    const Atom protocols = XInternAtom(display, "WM_PROTOCOLS", False);
    const Atom ping = XInternAtom(display, "_NET_WM_PING", False);
    Window target = 0;
    bool answered = false;
    std::int64_t nextNs = NowNs();
    while (!stop_) {
        if (!target) {
            // There is no break, so of several windows with this title the last in the list is
            // taken.
            for (const Window window : ClientWindows(display))
                if (WindowTitle(display, window) == title_)
                    target = window;
            // Keeps the schedule at the present while searching, so the first ping goes out as
            // soon as the window is found.
            nextNs = NowNs();
        }
        if (target && NowNs() >= nextNs) {
            XEvent event{};
            event.xclient.type = ClientMessage;
            event.xclient.window = target;
            event.xclient.message_type = protocols;
            event.xclient.format = 32;
            event.xclient.data.l[0] = static_cast<long>(ping);
            // Where the timestamp goes: the answer copies it, so it tells the pings apart.
            event.xclient.data.l[1] = static_cast<long>(pings_.size() + 1);
            event.xclient.data.l[2] = static_cast<long>(target);
            XSendEvent(display, target, False, NoEventMask, &event);
            XFlush(display);
            pings_.push_back({NowNs(), 0});
            // Counted from the planned time, not the actual one: at 10 ms intervals, a ping
            // planned for 20 but sent at 23 is still followed by one at 30.
            nextNs += std::int64_t(intervalMs_) * 1000000;
        }
        pollfd connection{ConnectionNumber(display), POLLIN, 0};
        // Without a target the list is read again after some 5 ms. The 1 added below rounds up:
        // with 9.4 ms left, poll waits 10 and does not wake too early.
        const std::int64_t waitNs = target ? std::max<std::int64_t>(0, nextNs - NowNs()) : 5000000;
        // Events Xlib has already read into its queue would not wake poll, so it is called only
        // when none are pending.
        if (!XPending(display))
            poll(&connection, 1, static_cast<int>(waitNs / 1000000) + 1);
        while (XPending(display)) {
            XEvent event;
            XNextEvent(display, &event);
            if (event.type != ClientMessage || event.xclient.message_type != protocols ||
                static_cast<Atom>(event.xclient.data.l[0]) != ping ||
                static_cast<Window>(event.xclient.data.l[2]) != target)
                continue;
            const unsigned long serial = static_cast<unsigned long>(event.xclient.data.l[1]);
            // Drops numbers that were never sent and second answers, so the first answer's time
            // stands.
            if (serial == 0 || serial > pings_.size() || pings_[serial - 1].answeredNs)
                continue;
            pings_[serial - 1].answeredNs = NowNs();
            // The temporary stream closes at the end of the statement, so the file is complete
            // before the loop goes on.
            if (!answered && !ready_.empty())
                std::ofstream(ready_) << "answered\n";
            answered = true;
        }
    }
    XCloseDisplay(display);
}

double LongestUnansweredMs(const std::vector<PingWatch::Ping>& pings, std::int64_t fromNs, std::int64_t toNs)
{
    // One never answered is waited for to the last ping's sending.
    const std::int64_t lastNs = pings.empty() ? toNs : std::max(toNs, pings.back().sentNs);
    std::int64_t longest = 0;
    // With fromNs 100 and toNs 200, a ping sent at 90 and answered at 130 counts 30, one sent at
    // 190 and answered at 260 counts 70, and one sent at 210 is left out.
    for (const PingWatch::Ping& ping : pings) {
        const std::int64_t answered = ping.answeredNs ? ping.answeredNs : lastNs;
        if (ping.sentNs > toNs || answered < fromNs)
            continue;
        longest = std::max(longest, answered - std::max(ping.sentNs, fromNs));
    }
    return Ms(longest);
}

} // namespace bench
