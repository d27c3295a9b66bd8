#pragma once

#include <optional>
#include <string>

#include "desktop/support/started_program.h"

// An X server of the test binary's own (Xvfb on the first free display
// number) with a window manager (openbox) on it. Both are stopped by their pid
// when the session ends, and die with the test binary if it is killed first.
class XSession {
public:
    XSession();
    ~XSession();
    XSession(const XSession&) = delete;
    XSession& operator=(const XSession&) = delete;

    // False when either program could not start; Problem() then says why.
    bool Ready() const { return problem_.empty(); }
    const std::string& Problem() const { return problem_; }
    // ":N", also put into DISPLAY for the test binary and what it starts.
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

// The test binary's session, made by its main before the application object.
const XSession& Desktop();
void SetDesktop(const XSession* session);
