#pragma once

#include <optional>
#include <string>
#include <vector>

#include <windows.h>

#include "toolkit/win32/controls.h"
#include "toolkit/win32/window_object.h"

// A top-level window of the program. Sizes given to it are
// the design's pixels at 96 dots per inch; Scaled turns them into the screen's.
class ProgramModal;

class Form : public WindowObject {
public:
    Form() = default;
    ~Form() override;

    bool IsVisible() const { return IsWindowVisible(Handle()) != FALSE; }
    // The window's caption, UTF-8.
    std::string Caption() const;
    void SetCaption(const std::string& caption);

    // Makes the window's controls, once: at its first showing, or first when
    // something fills them before it.
    void EnsureControls();
    // Shows the window modal to the whole program and returns when it is hidden.
    void ShowModal();
    // Hides the window; a modal showing ends with it.
    void Close();
    // The window's own keys (accelerators, tab between controls) before the
    // message is dispatched; true when they took it.
    virtual bool TranslateKeys(MSG& message);

protected:
    // Creates the window with a client area of the given design size.
    void CreateForm(const wchar_t* className, const std::wstring& caption, DWORD style, DWORD extendedStyle,
                    int clientWidth, int clientHeight, HWND owner, HMENU menu);
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // The controls of a window that start-up does not show, made when they
    // are first needed rather than before the main window can paint.
    virtual void CreateControls() {}
    // A menu item, button or accelerator of this window.
    virtual void Command(int id) = 0;

    // Centres the window on owner at its first showing, and reopens it where
    // it was at every later one.
    void PlaceCentredOnFirstShowing(HWND owner);
    // Modal showings centre the window on owner the first time.
    void CentreOnFirstShowing(HWND owner) { centredOn_ = owner; }
    void RememberPlace();

private:
    bool controlsMade_ = false;
    HWND centredOn_ = nullptr;
    // The modal showing while ShowModal runs.
    ProgramModal* modal_ = nullptr;
    std::optional<POINT> lastPlace_;
};

// While it lives, the program's other visible windows are disabled, as a
// modal box or dialog needs; the windows it disabled are enabled again at its
// end. Hidden windows are left alone: they take no input, and each costs a
// round trip to the window system under Wine.
class ProgramModal {
public:
    // keep: a window of the modal showing that stays enabled.
    explicit ProgramModal(HWND keep = nullptr);
    ~ProgramModal() { End(); }
    ProgramModal(const ProgramModal&) = delete;
    ProgramModal& operator=(const ProgramModal&) = delete;

    // The window that was active when the modal showing began: the owner of
    // what comes up.
    HWND Owner() const { return owner_; }
    // Enables the windows again and activates the owner; called before the
    // modal window of the showing goes, so that the activation falls back on
    // the owner rather than on whatever window is enabled then.
    void End();

private:
    HWND owner_;
    HWND keep_;
    std::vector<HWND> disabled_;
    bool ended_ = false;
};

// Dispatches one message through the keys of the form it is meant for; false
// when the program is to end (WM_QUIT, which is posted again for the outer loop).
bool DispatchOneMessage(MSG& message);
// The message loop of the program: returns the exit code.
int RunMessageLoop();
