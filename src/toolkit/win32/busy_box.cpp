/*
 * Waits for a process while still dispatching the program's window messages on the calling thread.
 * WaitWithBusyBox first waits without a box, discarding input, then builds a BusyBox and loops:
 * update the seconds, test for exit, stop and limit, and sleep in WaitAndDispatch. The box only
 * records a press in stopPressed_; the loop reads it on its next turn and stops the process.
 */
#include "toolkit/win32/busy_box.h"

#include <algorithm>

#include "platform/process.h"
#include "platform/win32/wide_text.h"
#include "toolkit/win32/busy_box_ids.h"
#include "toolkit/win32/form.h"

namespace {

using toolkit::ProcessWaitResult;

constexpr int BoxWidth = 300;
constexpr int BoxHeight = 96;

class BusyBox : public Form {
public:
    BusyBox(HWND owner, const std::string& sourceName)
    {
        // A caption without a close box: only "Przerwij" ends the wait early.
        CreateForm(window_class::BusyBox, L"Kompilacja...", WS_POPUP | WS_CAPTION, WS_EX_DLGMODALFRAME, BoxWidth,
                   BoxHeight, owner, nullptr);
        HFONT font = DesignFont(L"MS Sans Serif", 11);
        // SS_NOPREFIX shows an ampersand in a file name as it is instead of underlining the next
        // letter.
        AddControl(Handle(), L"STATIC", L"Kompilacja pliku " + platform::WideFromUtf8(sourceName), SS_LEFT | SS_NOPREFIX,
                   12, 10, BoxWidth - 24, 16, command_id::BusySourceName, font);
        seconds_ = AddControl(Handle(), L"STATIC", L"", SS_LEFT, 12, 30, BoxWidth - 24, 16,
                              command_id::BusySeconds, font);
        HWND stop = AddControl(Handle(), L"BUTTON", L"Przerwij", BS_DEFPUSHBUTTON | WS_TABSTOP,
                               (BoxWidth - 90) / 2, 58, 90, 26, command_id::Przerwij, font);
        PlaceCentredOnFirstShowing(owner);
        ShowWindow(Handle(), SW_SHOW);
        SetFocus(stop);
    }

    void ShowSeconds(ULONGLONG elapsedMs)
    {
        const ULONGLONG seconds = elapsedMs / 1000;
        if (seconds != shownSeconds_) {
            shownSeconds_ = seconds;
            SetWindowTextW(seconds_, (L"Upłynęło sekund: " + std::to_wstring(seconds)).c_str());
        }
    }

    bool StopPressed() const { return stopPressed_; }

private:
    // Esc and the window's close keys stop the compiler as "Przerwij" does.
    void Command(int id) override
    {
        if (id == command_id::Przerwij || id == IDCANCEL)
            stopPressed_ = true;
    }

    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        // Answered here and not passed on, since the default handling of WM_CLOSE destroys the
        // window while the wait loop still uses it.
        if (message == WM_CLOSE) {
            stopPressed_ = true;
            return 0;
        }
        return Form::HandleMessage(message, wParam, lParam);
    }

    HWND seconds_ = nullptr;
    // No real count of seconds, so the first ShowSeconds, at 0, already differs and fills the
    // empty label.
    ULONGLONG shownSeconds_ = ~0ULL;
    bool stopPressed_ = false;
};

// Keys, and the mouse inside and outside the client area. Paint and timer messages lie outside
// these ranges and still get through.
bool IsInput(const MSG& message)
{
    return (message.message >= WM_KEYFIRST && message.message <= WM_KEYLAST) ||
           (message.message >= WM_MOUSEFIRST && message.message <= WM_MOUSELAST) ||
           (message.message >= WM_NCMOUSEMOVE && message.message <= WM_NCXBUTTONDBLCLK);
}

// Waits until the process ends, the time is up, or a message comes; then
// handles the messages waiting. False when the program is to end.
bool WaitAndDispatch(HANDLE process, ULONGLONG untilMs, bool takeInput)
{
    const ULONGLONG now = GetTickCount64();
    // Compared first, since the unsigned difference would wrap to a huge timeout once the time has
    // passed.
    const DWORD timeout = untilMs > now ? static_cast<DWORD>(untilMs - now) : 0;
    // The result is not needed, as the caller tests the process again. MWMO_INPUTAVAILABLE also
    // wakes for messages seen earlier but still queued.
    MsgWaitForMultipleObjectsEx(1, &process, timeout, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        // Already off the queue, this input is lost, not replayed once the box shows.
        if (!takeInput && IsInput(message))
            continue;
        if (!DispatchOneMessage(message))
            return false;
    }
    return true;
}

} // namespace

ProcessWaitResult WaitWithBusyBox(platform::WatchedProcess& process, const std::string& sourceName, int limitMs,
                                  int showAfterMs)
{
    const HANDLE handle = reinterpret_cast<HANDLE>(process.WaitHandle());
    const ULONGLONG start = GetTickCount64();
    const ULONGLONG limit = start + static_cast<ULONGLONG>(std::max(0, limitMs));
    // Declared before box, it is destroyed after it; hence the explicit End() below.
    ProgramModal modal;

    // Until the box shows, the windows repaint but take no input.
    const ULONGLONG boxTime = std::min(limit, start + static_cast<ULONGLONG>(std::max(0, showAfterMs)));
    while (!process.WaitForExit(0) && GetTickCount64() < boxTime)
        if (!WaitAndDispatch(handle, boxTime, false))
            break;
    if (process.WaitForExit(0))
        return ProcessWaitResult::Exited;

    BusyBox box(modal.Owner(), sourceName);
    const auto result = [&] {
        for (;;) {
            const ULONGLONG now = GetTickCount64();
            box.ShowSeconds(now - start);
            // Exit is tested before the press and the limit, so a process that has just ended
            // counts as Exited even then.
            if (process.WaitForExit(0))
                return ProcessWaitResult::Exited;
            if (box.StopPressed()) {
                process.Stop();
                return ProcessWaitResult::StoppedByUser;
            }
            if (now >= limit)
                return ProcessWaitResult::TimedOut;
            // The next whole second counted from start, so delays do not add up: 2300 ms in, it is
            // start + 3000.
            const ULONGLONG nextSecond = start + ((now - start) / 1000 + 1) * 1000;
            if (!WaitAndDispatch(handle, std::min(limit, nextSecond), true)) {
                // The program is ending: the compiler does not outlive it.
                process.Stop();
                return ProcessWaitResult::StoppedByUser;
            }
        }
    }();
    // The owner is enabled before the box goes, so that the activation
    // returns to it.
    modal.End();
    return result;
}
