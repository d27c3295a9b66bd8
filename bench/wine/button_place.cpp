// Runs under Wine beside the benchmark's Durvan.exe: writes the screen point
// at the middle of its "Kompiluj" button into the file named, "x y", so that
// the click can go in through the X server as a pointer's would. Wine's screen
// is the X screen, point for point.
#include <windows.h>

#include <cstdio>

#include "windows/win32/command_ids.h"

int wmain(int argc, wchar_t** argv)
{
    if (argc != 2)
        return 2;
    for (int i = 0; i < 500; ++i) {
        HWND main = FindWindowW(window_class::Main, nullptr);
        HWND button = main ? GetDlgItem(main, command_id::MainId("BtnKompiluj")) : nullptr;
        RECT place;
        if (button && IsWindowVisible(button) && GetWindowRect(button, &place)) {
            FILE* out = _wfopen(argv[1], L"w");
            if (!out)
                return 1;
            std::fprintf(out, "%ld %ld\n", (place.left + place.right) / 2, (place.top + place.bottom) / 2);
            std::fclose(out);
            return 0;
        }
        Sleep(20);
    }
    return 1;
}
