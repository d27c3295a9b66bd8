// The reference for start-up under Wine: a plain Win32 window of the main
// window's shape (five menus, eight buttons with the same icons, a status bar
// of three parts), with the program's manifest, written as any Win32 program
// would write it.
#include <windows.h>

#include <commctrl.h>

#include "resource_ids.h"

namespace {

// Closing the window reaches WM_DESTROY by way of DefWindowProcW, and the quit message posted here
// is what makes GetMessageW return 0 and the loop in wWinMain end.
LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_DESTROY) {
        PostQuitMessage(0);
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// Each row holds a title and up to three items, a null ending a short row. Ids count on from 100
// across the rows: the first menu takes 100 to 102, the single item of the second 103, and the
// third starts at 104.
HMENU Menus()
{
    const wchar_t* menus[][4] = {{L"&Pliki", L"&Nowy plik", L"&Otwórz plik", L"&Koniec"},
                                 {L"&Edytor", L"Uruchom &edytor", nullptr, nullptr},
                                 {L"&Kompilacja", L"&Kompiluj program", L"&Uruchom program", L"Kompletny &raport"},
                                 {L"Konfiguracja", L"Szukaj edytora", L"Szukaj kompilatora", L"Pokaż konfigurację"},
                                 {L"&Info", L"Opis &bibliotek (RTL)", L"Opis &języka", L"&O programie..."}};
    HMENU bar = CreateMenu();
    UINT id = 100;
    for (const auto& items : menus) {
        HMENU menu = CreatePopupMenu();
        for (int i = 1; i < 4 && items[i]; ++i)
            AppendMenuW(menu, MF_STRING, id++, items[i]);
        // With MF_POPUP the id argument carries the submenu's handle, and destroying the bar then
        // destroys the submenu too.
        AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), items[0]);
    }
    return bar;
}

} // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int)
{
    // The tooltip and status bar classes must be registered before windows of them are created
    // below.
    INITCOMMONCONTROLSEX controls{sizeof controls, ICC_BAR_CLASSES | ICC_STANDARD_CLASSES | ICC_WIN95_CLASSES};
    InitCommonControlsEx(&controls);

    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = Procedure;
    windowClass.hInstance = instance;
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = L"MinimalWindow";
    windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(DURVAN_ICON));
    RegisterClassExW(&windowClass);

    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
    RECT frame{0, 0, 552, 110};
    // Grows the wanted client area by the caption, the borders and one menu row. Left and top turn
    // negative, so the outer size is a difference, not right and bottom alone.
    AdjustWindowRectEx(&frame, style, TRUE, 0);
    HWND window = CreateWindowExW(0, L"MinimalWindow", L"Durvan", style, 0, 1, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, Menus(), instance, nullptr);

    HWND tips = CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr, WS_POPUP | TTS_ALWAYSTIP, CW_USEDEFAULT,
                                CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, window, nullptr, instance, nullptr);
    // Named in durvan.rc as Durvan.exe loads them.
    const wchar_t* pictures[] = {L"NEW_FILE", L"OPEN_FILE",   L"EDITOR",       L"COMPILE",
                                 L"RUN",      L"LIBRARY_DOC", L"LANGUAGE_DOC", L"COMPILER_DOC"};
    int left = 8;
    for (const wchar_t* picture : pictures) {
        HWND button = CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_ICON, left, 8,
                                      56, 56, window, nullptr, instance, nullptr);
        SendMessageW(button, BM_SETIMAGE, IMAGE_ICON,
                     reinterpret_cast<LPARAM>(LoadImageW(instance, picture, IMAGE_ICON, 55, 55, 0)));
        // The tool is the button itself, named by its handle, and TTF_SUBCLASS lets the tooltip
        // pick up the button's mouse messages, so the message loop relays none.
        TTTOOLINFOW tool{};
        tool.cbSize = sizeof tool;
        tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
        tool.hwnd = window;
        tool.uId = reinterpret_cast<UINT_PTR>(button);
        tool.lpszText = const_cast<wchar_t*>(L"przycisk");
        SendMessageW(tips, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
        // 56 wide plus a gap of 8: the buttons start at 8, 72, 136 and so on to 456.
        left += 64;
    }

    // The size of zero does not matter: a status bar places itself along its parent's bottom edge.
    HWND status = CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window, nullptr,
                                  instance, nullptr);
    // Right edges, not widths: the parts span 0 to 150, 150 to 300 and 300 to 500.
    int edges[3] = {150, 300, 500};
    SendMessageW(status, SB_SETPARTS, 3, reinterpret_cast<LPARAM>(edges));
    const wchar_t* panels[] = {L"Plik: Start", L"Kompilator: fpc", L"Edytor: notepad"};
    for (int i = 0; i < 3; ++i)
        SendMessageW(status, SB_SETTEXTW, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(panels[i]));

    ShowWindow(window, SW_SHOW);
    UpdateWindow(window);
    MSG message;
    // Above zero rather than nonzero, because GetMessageW returns -1 on an error.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    return 0;
}
