#pragma once

#include <optional>
#include <string>

#include "support/x/started_program.h"

// An X server of this process's own (Xvfb on the first free display number)
// with a window manager (openbox) on it that already frames windows. Both
// are stopped by their pid when the session ends, and die with this process
// if it is killed first.
class XSession {
public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // False when either program could not start; Problem() then says why.
    bool Ready() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }
    // ":N", also put into DISPLAY for this process and what it starts.
    const std::string& DisplayName() const { return displayName_; }

private:
    void StartServer();
    void StartWindowManager();
    void Stop();

    std::optional<StartedProgram> server_;
    std::optional<StartedProgram> windowManager_;
    std::string displayName_;
    std::string problem_;
};
