#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "toolkit/toolkit.h"

// Answers every box at once (No to a question) and notes when the first came
// and what it said. Waiting for the compiler goes to the toolkit installed
// before, the application's own, unless direct waiting is asked for: then
// this thread blocks on the process, with no event loop.
class TimedBoxes : public toolkit::Toolkit {
public:
    struct Box {
        std::string text, caption;
    };

    TimedBoxes();
    ~TimedBoxes() override;

    int MessageBox(const std::string& text, const std::string& caption, int flags) override;
    bool RunFileDialog(toolkit::FileDialogKind kind, toolkit::FileDialogState& state) override;
    bool RunFontDialog(toolkit::FontChoice& font) override;
    toolkit::ProcessWaitResult WaitForProcess(platform::WatchedProcess& process, const std::string& sourceName,
                                              int limitMs) override;

    void Reset();

    bool waitDirectly = false;
    std::int64_t firstBoxNs = 0;
    std::vector<Box> boxes;

private:
    toolkit::Toolkit* previous_;
};
