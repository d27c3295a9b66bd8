#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

struct _XDisplay;

namespace bench {

// What the user sees, as an X client sees it: every top-level window made
// from now on is watched (XDamage) for its first painting; input goes in
// through XTest, as a real pointer's would.
class WindowWatch {
public:
    explicit WindowWatch(const std::string& display);
    ~WindowWatch();
    WindowWatch(const WindowWatch&) = delete;
    WindowWatch& operator=(const WindowWatch&) = delete;

    struct Painted {
        unsigned long window = 0;
        std::int64_t ns = 0;  // when the first damage reached us
    };
    // The first painting of a window of process pid with this title, made
    // since the watch began or since Forget(); nothing after timeoutMs.
    std::optional<Painted> WaitFirstPaint(int pid, const std::string& title, int timeoutMs);
    // Presses and releases the left button at x, y of the screen; returns
    // the moment of the release, when a button's click happens.
    std::int64_t Click(int x, int y);
    void MovePointer(int x, int y);
    // The window's top-left corner on the screen.
    bool Origin(unsigned long window, int& x, int& y);
    // Asks the window to close, as its title bar's close button does.
    void Close(unsigned long window);
    bool WaitGone(unsigned long window, int timeoutMs);
    // Paintings so far are no longer reported; a window that lives on is
    // reported again at its next one (a box kept hidden between showings).
    void Forget();
    // When the X server got the first request to map the window since the
    // watch began or since Forget() (through the RECORD extension, on this
    // process's clock); nothing where the server does not record requests.
    std::optional<std::int64_t> MapRequestNs(unsigned long window) const;
    bool Records() const { return recordData_ != nullptr; }

private:
    struct Watched {
        unsigned long damage = 0;
        std::int64_t paintedNs = 0;
        bool gone = false;  // destroyed or hidden
        bool destroyed = false;
    };
    // Handles what arrived within timeoutMs; false when nothing did.
    bool Pump(int timeoutMs);
    int WindowPid(unsigned long window);
    std::string WindowTitle(unsigned long window);
    void StartRecording();
    // RECORD's callback, with its intercepted data.
    static void Recorded(char* watch, void* data);

    ::_XDisplay* display_ = nullptr;
    int damageEvents_ = 0;
    std::map<unsigned long, Watched> windows_;
    // RECORD's data comes on a connection of its own.
    ::_XDisplay* recordData_ = nullptr;
    unsigned long recordContext_ = 0;
    std::int64_t pumpedNs_ = 0;
    std::map<unsigned long, std::int64_t> mapRequests_;
};

} // namespace bench
