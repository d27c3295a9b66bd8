#pragma once

#include <string>

namespace platform { class WatchedProcess; }

namespace toolkit {

// Flags and results of the application message box, as the Windows API has them.
enum BoxFlags : int {
    WarningBox = 0x30,   // exclamation icon, OK
    QuestionBox = 0x24,  // question icon, Yes and No
    StopBox = 0x10,      // stop icon, OK
};
enum BoxResult : int { ResultOk = 1, ResultYes = 6, ResultNo = 7 };
// A box of these flags asks Yes or No.
bool IsQuestion(int flags);
// Boxes of these flags have the same icon and buttons.
bool SameBoxKind(int flags, int other);

struct FileDialogState;
struct FontChoice;

enum class FileDialogKind { Open, Save };

enum class ProcessWaitResult { Exited, StoppedByUser, TimedOut };

// The window toolkit as the commands see it. The Qt implementation lives in
// qt/, tests install a scripted one.
class Toolkit {
public:
    virtual ~Toolkit() = default;

    // Modal to the whole program; returns a BoxResult.
    virtual int MessageBox(const std::string& text, const std::string& caption, int flags) = 0;
    // Runs a file dialog set up from state; on confirmation fills state.fileName
    // (a full path) and state.filterIndex and returns true.
    virtual bool RunFileDialog(FileDialogKind kind, FileDialogState& state) = 0;
    virtual bool RunFontDialog(FontChoice& font) = 0;
    // Waits for the process to end, keeping the windows painted; after a short
    // delay a busy box names what is being waited for and offers to stop it.
    virtual ProcessWaitResult WaitForProcess(platform::WatchedProcess& process,
                                             const std::string& sourceName, int limitMs) = 0;
    // Lets the windows repaint during a long step of a command on their
    // thread; input waits until the command ends.
    virtual void KeepPainted() {}
    // Readies what the first boxes need while the user reads the window
    // rather than while the user waits for a box.
    virtual void PrepareBoxes() {}
};

Toolkit& UI();
// Installs the implementation; the previous one is returned to the caller.
Toolkit* InstallToolkit(Toolkit* toolkit);

// Shorthands for the two kinds of boxes the commands use.
void WarningMessage(const std::string& text, const std::string& caption);
bool AskYesNo(const std::string& text, const std::string& caption);

} // namespace toolkit
