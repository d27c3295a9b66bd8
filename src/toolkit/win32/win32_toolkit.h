#pragma once

#include <memory>

#include "toolkit/toolkit.h"

class ProgramBoxes;

// The toolkit on the Win32 API and the common dialogs. Every box and dialog is
// owned by the window that was active and is modal to the whole program.
class Win32Toolkit : public toolkit::Toolkit {
public:
    Win32Toolkit();
    ~Win32Toolkit() override;

    int MessageBox(const std::string& text, const std::string& caption, int flags) override;
    bool RunFileDialog(toolkit::FileDialogKind kind, toolkit::FileDialogState& state) override;
    bool RunFontDialog(toolkit::FontChoice& font) override;
    // The warning and question boxes over the active window.
    void PrepareBoxes() override;
    toolkit::ProcessWaitResult WaitForProcess(platform::WatchedProcess& process, const std::string& sourceName,
                                              int limitMs) override;
    // How long a wait runs before the busy box shows.
    static constexpr int BusyBoxDelayMs = 300;

private:
    std::unique_ptr<ProgramBoxes> boxes_;
};

// The filter of a file dialog as the Windows dialogs take it: description and
// pattern, each ended by a null, the whole ended by one more.
std::wstring DialogFilter(const std::string& filter);
// The default extension as the Windows dialogs take it: "*.PAS" and ".exe"
// give "PAS" and "exe"; a wildcard or nothing gives none.
std::wstring DialogDefaultExtension(const std::string& defaultExtension);
