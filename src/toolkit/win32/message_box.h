#pragma once

#include <array>
#include <memory>
#include <string>

#include <windows.h>

#include "toolkit/box_layout.h"

// The program's message box: a dialog laid out as the system's box is, with
// its ids (the text 0xFFFF, the buttons IDOK, IDYES, IDNO), made hidden ahead
// and only filled and shown when a box is asked for. Under Wine the system's
// box makes thirteen controls at every call and takes about 30 ms more to
// paint than showing one that is ready.
class ProgramBox {
public:
    // A box of the kind the flags (toolkit::BoxFlags) name, owned by owner.
    ProgramBox(int flags, HWND owner);
    ~ProgramBox();
    ProgramBox(const ProgramBox&) = delete;
    ProgramBox& operator=(const ProgramBox&) = delete;

    int Flags() const { return flags_; }
    HWND Owner() const { return owner_; }
    bool IsShowing() const { return showing_; }

    // Modal to the whole program, until a button is pressed; returns it (a
    // toolkit::BoxResult).
    int Show(const std::wstring& text, const std::wstring& caption);

private:
    static INT_PTR CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    INT_PTR HandleMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void LayOut(const std::wstring& text);
    void CopyToClipboard() const;

    int flags_;
    HWND owner_;
    HWND window_ = nullptr;
    HWND text_ = nullptr;
    HWND icon_ = nullptr;
    std::array<HWND, 2> buttons_{};
    int buttonCount_ = 1;
    int result_ = 0;
    bool showing_ = false;
    toolkit::BoxLook look_ = toolkit::BoxLook::Classic;
    int stripTop_ = 0;
};

// The boxes a compile ends with, made while the compiler runs and kept for
// the next time, one of each kind; others are made when they are asked for.
class ProgramBoxes {
public:
    // The warning and question boxes over owner, where they are not ready.
    void Prepare(HWND owner);
    // Shows a box of that kind over owner.
    int Show(const std::wstring& text, const std::wstring& caption, int flags, HWND owner);

private:
    std::unique_ptr<ProgramBox>& Ready(int flags, HWND owner);

    std::array<std::unique_ptr<ProgramBox>, 3> ready_;
};
