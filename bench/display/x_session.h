#pragma once

#include <string>

namespace bench {

// The X display the real-display figures run on: the one named by
// DURVAN_BENCH_DISPLAY, or a fresh Xvfb on a free display number with openbox
// as its window manager, both ended with this object.
class XSession {
public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    const std::string& display() const { return display_; }
    bool ownServer() const { return server_ > 0; }

private:
    void StartServer();
    void StartWindowManager();

    std::string display_;
    int server_ = -1;
    int windowManager_ = -1;
};

} // namespace bench
