/*
 * Replaces the clipboard's content with a Unicode text. Opening is tried 20 times with 19 pauses
 * of 10 ms, so it gives up after about 190 ms.
 */
#include "toolkit/win32/clipboard.h"

namespace {

constexpr int OpenAttempts = 20;

} // namespace

void PutOnClipboard(HWND owner, const std::wstring& text)
{
    // Another program may hold the clipboard open for a moment.
    int attempts = 0;
    while (!OpenClipboard(owner)) {
        if (++attempts == OpenAttempts)
            return;
        Sleep(10);
    }
    EmptyClipboard();
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t))) {
        auto* copy = static_cast<wchar_t*>(GlobalLock(memory));
        text.copy(copy, text.size());
        copy[text.size()] = L'\0';
        GlobalUnlock(memory);
        // After a success the system owns the memory; only a refused block is freed here.
        if (!SetClipboardData(CF_UNICODETEXT, memory))
            GlobalFree(memory);
    }
    CloseClipboard();
}
