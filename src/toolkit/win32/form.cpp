#include "toolkit/win32/form.h"

#include "platform/win32/wide_text.h"
#include "toolkit/error_box.h"
#include "toolkit/win32/controls.h"

namespace {

constexpr const wchar_t* FormProperty = L"DurvanForm";

Form* FormOf(HWND window) { return window ? static_cast<Form*>(GetPropW(window, FormProperty)) : nullptr; }

} // namespace

Form::~Form()
{
    if (window_) {
        RemovePropW(window_, FormProperty);
        DestroyWindow(window_);
    }
}

void Form::CreateForm(const wchar_t* className, const std::wstring& caption, DWORD style, DWORD extendedStyle,
                      int clientWidth, int clientHeight, HWND owner, HMENU menu)
{
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), className, &windowClass)) {
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
        windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
        windowClass.lpszClassName = className;
        // The program's icon, loaded once for the four classes.
        static const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
        static const HICON smallIcon = static_cast<HICON>(
            LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1), IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                       GetSystemMetrics(SM_CYSMICON), 0));
        windowClass.hIcon = icon;
        windowClass.hIconSm = smallIcon;
        RegisterClassExW(&windowClass);
    }
    RECT frame{0, 0, Scaled(clientWidth), Scaled(clientHeight)};
    AdjustWindowRectEx(&frame, style, menu != nullptr, extendedStyle);
    CreateWindowExW(extendedStyle, className, caption.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT,
                    frame.right - frame.left, frame.bottom - frame.top, owner, menu, GetModuleHandleW(nullptr),
                    this);
}

LRESULT CALLBACK Form::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* form = static_cast<Form*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        form->window_ = window;
        SetPropW(window, FormProperty, form);
    }
    Form* form = FormOf(window);
    if (!form)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        RemovePropW(window, FormProperty);
        form->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // An error must not unwind through the system's code that called us.
    LRESULT result = 0;
    toolkit::RunCommand([&] { result = form->HandleMessage(message, wParam, lParam); });
    return result;
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        toolkit::RunCommand([&] { Command(LOWORD(wParam)); });
        return 0;
    case WM_CLOSE:
        // Only the main window ends the program; the others are hidden.
        Close();
        return 0;
    default:
        return DefWindowProcW(window_, message, wParam, lParam);
    }
}

bool Form::TranslateKeys(MSG& message) { return IsDialogMessageW(window_, &message) != FALSE; }

std::string Form::Caption() const { return WindowText(window_); }

void Form::SetCaption(const std::string& caption) { SetWindowTextW(window_, platform::WideFromUtf8(caption).c_str()); }

void Form::EnsureControls()
{
    if (controlsMade_)
        return;
    controlsMade_ = true;
    CreateControls();
}

void Form::ShowModal()
{
    EnsureControls();
    HWND previous = GetActiveWindow();
    if (centredOn_)
        PlaceCentredOnFirstShowing(centredOn_);
    // Shown before the others are disabled, so that activation passes to it
    // rather than away from the program.
    ShowWindow(window_, SW_SHOW);
    MSG message{};
    {
        ProgramModal modal(window_);
        SetForegroundWindow(window_);
        SetActiveWindow(window_);
        // The first control in the tab order has the focus.
        if (HWND first = GetNextDlgTabItem(window_, nullptr, FALSE))
            SetFocus(first);
        while (IsVisible() && GetMessageW(&message, nullptr, 0, 0) > 0)
            DispatchOneMessage(message);
    }
    if (previous && IsWindowVisible(previous))
        SetActiveWindow(previous);
    if (message.message == WM_QUIT)
        PostQuitMessage(static_cast<int>(message.wParam));
}

void Form::Close()
{
    RememberPlace();
    ShowWindow(window_, SW_HIDE);
}

void Form::PlaceCentredOnFirstShowing(HWND owner)
{
    if (lastPlace_) {
        SetWindowPos(window_, nullptr, lastPlace_->x, lastPlace_->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    RECT frame;
    GetWindowRect(window_, &frame);
    RECT ownerFrame;
    if (!owner || !GetWindowRect(owner, &ownerFrame))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &ownerFrame, 0);
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    const POINT place = CentredPlace(ownerFrame, size);
    PlaceInsideWorkArea(window_, RECT{place.x, place.y, place.x + size.cx, place.y + size.cy});
}

void Form::RememberPlace()
{
    RECT frame;
    if (IsVisible() && GetWindowRect(window_, &frame))
        lastPlace_ = POINT{frame.left, frame.top};
}

ProgramModal::ProgramModal(HWND keep) : owner_(GetActiveWindow()), keep_(keep)
{
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM self) -> BOOL {
            auto* modal = reinterpret_cast<ProgramModal*>(self);
            if (window != modal->keep_ && IsWindowEnabled(window)) {
                EnableWindow(window, FALSE);
                modal->disabled_.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(this));
}

ProgramModal::~ProgramModal()
{
    for (HWND window : disabled_)
        if (IsWindow(window))
            EnableWindow(window, TRUE);
    if (owner_ && owner_ != keep_ && IsWindow(owner_) && IsWindowVisible(owner_))
        SetActiveWindow(owner_);
}

bool DispatchOneMessage(MSG& message)
{
    if (message.message == WM_QUIT) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return false;
    }
    if (Form* form = FormOf(GetAncestor(message.hwnd, GA_ROOT)); form && form->TranslateKeys(message))
        return true;
    TranslateMessage(&message);
    DispatchMessageW(&message);
    return true;
}

int RunMessageLoop()
{
    MSG message{};
    while (GetMessageW(&message, nullptr, 0, 0) > 0)
        DispatchOneMessage(message);
    return message.message == WM_QUIT ? static_cast<int>(message.wParam) : 0;
}
