#pragma once

#include <functional>

#include "toolkit/toolkit.h"

// The toolkit on the Win32 API and the common dialogs. Every box and dialog is
// owned by the window that was active and is modal to the whole program.
class Win32Toolkit : public toolkit::Toolkit {
public:
    using StatusSink = std::function<void(const std::string&, const std::string&, const std::string&)>;
    using TipSink = std::function<void(const std::string&)>;

    int MessageBox(const std::string& text, const std::string& caption, int flags) override;
    bool RunFileDialog(toolkit::FileDialogKind kind, toolkit::FileDialogState& state) override;
    bool RunFontDialog(toolkit::FontChoice& font) override;
    toolkit::ProcessWaitResult WaitForProcess(platform::WatchedProcess& process, const std::string& sourceName,
                                              int limitMs) override;
    void SetStatusPanels(const std::string& file, const std::string& compiler,
                         const std::string& editor) override;
    void SetStatusFileTip(const std::string& path) override;

    void SetStatusSink(StatusSink sink) { statusSink_ = std::move(sink); }
    void SetTipSink(TipSink sink) { tipSink_ = std::move(sink); }
    // How long a wait runs before the busy box shows.
    static constexpr int BusyBoxDelayMs = 300;

private:
    StatusSink statusSink_;
    TipSink tipSink_;
};

// The filter of a file dialog as the Windows dialogs take it: description and
// pattern, each ended by a null, the whole ended by one more.
std::wstring DialogFilter(const std::string& filter);
// The default extension as the Windows dialogs take it: "*.PAS" and ".exe"
// give "PAS" and "exe"; a wildcard or nothing gives none.
std::wstring DialogDefaultExtension(const std::string& defaultExtension);
