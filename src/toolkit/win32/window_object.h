#pragma once

#include <windows.h>

// A window of one of the program's own classes and the object behind it. The
// class's one window procedure, shared by every such class, hands each message
// to the object's HandleMessage, which gives it to a named On... method; an
// error that leaves it is shown in the error box there, so it never unwinds
// through the system's code that called us.
class WindowObject {
public:
    WindowObject() = default;
    virtual ~WindowObject();
    WindowObject(const WindowObject&) = delete;
    WindowObject& operator=(const WindowObject&) = delete;

    HWND Handle() const { return window_; }
    // The object of a window made by Create, or nullptr.
    static WindowObject* Of(HWND window);

protected:
    // Registers the class at its first use, with the shared window procedure
    // (any procedure the description names is replaced), then makes the window.
    void Create(WNDCLASSEXW windowClass, DWORD extendedStyle, const wchar_t* caption, DWORD style, int x, int y,
                int width, int height, HWND parent, HMENU menu);
    virtual LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    // Leaves the window without its object, for an owner that destroys it:
    // messages of its destruction then go to the system's own procedure.
    HWND Detach();
    LRESULT Default(UINT message, WPARAM wParam, LPARAM lParam) const
    {
        return DefWindowProcW(window_, message, wParam, lParam);
    }

private:
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window_ = nullptr;
};
