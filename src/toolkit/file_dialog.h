#pragma once

#include <string>
#include <vector>

#include "toolkit/toolkit.h"

namespace toolkit {

struct FileDialogState {
    std::string title;
    std::string filter;            // "desc|pattern|desc|pattern..."
    std::string defaultExtension;  // handed over as the command gives it: "*.PAS", ".exe"
    std::string initialFolder;
    std::string fileName;          // kept between runs: the last confirmed full path
    int filterIndex = 1;           // 1-based, kept between runs: the last confirmed entry
};

// A file dialog object: what the commands set before a run, plus what it keeps
// from one run to the next (file name, filter position).
class FileDialog {
public:
    explicit FileDialog(FileDialogKind kind) : kind_(kind) {}

    FileDialogState& state() { return state_; }
    const FileDialogState& state() const { return state_; }
    FileDialogKind kind() const { return kind_; }

    void Setup(const std::string& title, const std::string& filter, const std::string& defaultExtension,
               const std::string& initialFolder);
    // Modal; true and the chosen full path in FileName() when confirmed.
    bool Execute();
    const std::string& FileName() const { return state_.fileName; }
    void SetFileName(const std::string& name) { state_.fileName = name; }

private:
    FileDialogKind kind_;
    FileDialogState state_;
};

// The kept name as a dialog that starts in state.initialFolder is given it:
// the name alone when the kept path lies in another folder, which the dialog
// would otherwise open instead (a tool's folder after a location command).
std::string OfferedFileName(const FileDialogState& state);

struct FilterEntry {
    std::string description;
    std::vector<std::string> patterns;
};

// "desc|pat1;pat2|..." split into entries; a trailing odd description is dropped.
std::vector<FilterEntry> ParseFilter(const std::string& filter);
// The Qt form: each entry "desc (pat1 pat2)", joined with ";;".
std::string QtFilterString(const std::string& filter);
// The name with the default extension applied as the platform dialogs do:
// added only when the name has no extension, names no existing file, and the
// default is a real one ("*.PAS" and ".exe" both give ".PAS"/".exe"; "*" or
// "" add nothing).
std::string ApplyDefaultExtension(const std::string& path, const std::string& defaultExtension);

} // namespace toolkit
