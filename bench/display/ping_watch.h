#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

namespace bench {

// A window manager's question "are you there?", asked from outside: on a
// connection of its own, in a thread of its own, it waits for the first
// client window with this title (_NET_CLIENT_LIST), sends it a _NET_WM_PING
// every intervalMs and notes when each answer comes back to the root window.
// Once the first answer is in, it creates the file named ready (if any).
class PingWatch {
public:
    PingWatch(const std::string& display, const std::string& title, int intervalMs, const std::string& ready);
    ~PingWatch();
    PingWatch(const PingWatch&) = delete;
    PingWatch& operator=(const PingWatch&) = delete;

    struct Ping {
        std::int64_t sentNs = 0;
        std::int64_t answeredNs = 0;  // 0: never answered
    };
    // Ends the pinging and returns every ping sent.
    std::vector<Ping> Stop();

private:
    void Run();

    std::string display_, title_, ready_;
    int intervalMs_;
    std::atomic<bool> stop_{false};
    std::vector<Ping> pings_;
    std::string problem_;
    std::thread thread_;
};

// The longest a ping asked by toNs and answered after fromNs went unanswered,
// counted from fromNs at the earliest and to its answer (one never answered:
// to the last ping's sending).
double LongestUnansweredMs(const std::vector<PingWatch::Ping>& pings, std::int64_t fromNs, std::int64_t toNs);

} // namespace bench
