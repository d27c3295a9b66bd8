#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

#include "toolkit/toolkit.h"

// A probe has nobody to answer a box: one that comes up is a failed run, told
// on the standard error and ended at once rather than left waiting. All else
// goes to the toolkit installed before (the application's, which also feeds
// the status bar).
class NoBoxes : public toolkit::Toolkit {
public:
    NoBoxes() : previous_(toolkit::InstallToolkit(this)) {}
    ~NoBoxes() override { toolkit::InstallToolkit(previous_); }

    int MessageBox(const std::string& text, const std::string& caption, int) override
    {
        std::fprintf(stderr, "box \"%s\": %s\n", caption.c_str(), text.c_str());
        std::_Exit(4);
    }
    bool RunFileDialog(toolkit::FileDialogKind kind, toolkit::FileDialogState& state) override
    {
        return previous_->RunFileDialog(kind, state);
    }
    bool RunFontDialog(toolkit::FontChoice& font) override { return previous_->RunFontDialog(font); }
    toolkit::ProcessWaitResult WaitForProcess(platform::WatchedProcess& process, const std::string& sourceName,
                                              int limitMs) override
    {
        return previous_->WaitForProcess(process, sourceName, limitMs);
    }

private:
    toolkit::Toolkit* previous_;
};
