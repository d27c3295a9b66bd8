#include "toolkit/win32/form.h"

#include "platform/win32/wide_text.h"
#include "toolkit/win32/controls.h"

namespace {

Form* FormOf(HWND window) { return dynamic_cast<Form*>(WindowObject::Of(window)); }

} // namespace

Form::~Form()
{
    if (HWND window = Detach())
        DestroyWindow(window);
}

void Form::CreateForm(const wchar_t* className, const std::wstring& caption, DWORD style, DWORD extendedStyle,
                      int clientWidth, int clientHeight, HWND owner, HMENU menu)
{
    WNDCLASSEXW windowClass{};
    windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
    windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
    windowClass.lpszClassName = className;
    // The program's icon, loaded once for the four classes.
    static const HICON icon = LoadIconW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
    static const HICON smallIcon = static_cast<HICON>(LoadImageW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1),
                                                                 IMAGE_ICON, GetSystemMetrics(SM_CXSMICON),
                                                                 GetSystemMetrics(SM_CYSMICON), 0));
    windowClass.hIcon = icon;
    windowClass.hIconSm = smallIcon;
    RECT frame{0, 0, Scaled(clientWidth), Scaled(clientHeight)};
    AdjustWindowRectEx(&frame, style, menu != nullptr, extendedStyle);
    Create(windowClass, extendedStyle, caption.c_str(), style, CW_USEDEFAULT, CW_USEDEFAULT, frame.right - frame.left,
           frame.bottom - frame.top, owner, menu);
}

LRESULT Form::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        Command(LOWORD(wParam));
        return 0;
    case WM_CLOSE:
        // Only the main window ends the program; the others are hidden.
        Close();
        return 0;
    default:
        return Default(message, wParam, lParam);
    }
}

bool Form::TranslateKeys(MSG& message) { return IsDialogMessageW(Handle(), &message) != FALSE; }

std::string Form::Caption() const { return WindowText(Handle()); }

void Form::SetCaption(const std::string& caption) { SetWindowTextW(Handle(), platform::WideFromUtf8(caption).c_str()); }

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
    ShowWindow(Handle(), SW_SHOW);
    MSG message{};
    {
        ProgramModal modal(Handle());
        modal_ = &modal;
        SetForegroundWindow(Handle());
        SetActiveWindow(Handle());
        // The first control in the tab order has the focus.
        if (HWND first = GetNextDlgTabItem(Handle(), nullptr, FALSE))
            SetFocus(first);
        while (IsVisible() && GetMessageW(&message, nullptr, 0, 0) > 0)
            DispatchOneMessage(message);
        modal_ = nullptr;
    }
    if (previous && IsWindowVisible(previous))
        SetActiveWindow(previous);
    if (message.message == WM_QUIT)
        PostQuitMessage(static_cast<int>(message.wParam));
}

void Form::Close()
{
    RememberPlace();
    // The others are enabled before this one hides, so that the activation
    // returns to one of them.
    if (modal_)
        modal_->End();
    ShowWindow(Handle(), SW_HIDE);
}

void Form::PlaceCentredOnFirstShowing(HWND owner)
{
    if (lastPlace_) {
        SetWindowPos(Handle(), nullptr, lastPlace_->x, lastPlace_->y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
        return;
    }
    RECT frame;
    GetWindowRect(Handle(), &frame);
    RECT ownerFrame;
    if (!owner || !GetWindowRect(owner, &ownerFrame))
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &ownerFrame, 0);
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    const POINT place = CentredPlace(ownerFrame, size);
    PlaceInsideWorkArea(Handle(), RECT{place.x, place.y, place.x + size.cx, place.y + size.cy});
}

void Form::RememberPlace()
{
    RECT frame;
    if (IsVisible() && GetWindowRect(Handle(), &frame))
        lastPlace_ = POINT{frame.left, frame.top};
}

ProgramModal::ProgramModal(HWND keep) : owner_(GetActiveWindow()), keep_(keep)
{
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM data) -> BOOL {
            auto* modal = reinterpret_cast<ProgramModal*>(data);
            if (window != modal->keep_ && IsWindowVisible(window) && IsWindowEnabled(window)) {
                EnableWindow(window, FALSE);
                modal->disabled_.push_back(window);
            }
            return TRUE;
        },
        reinterpret_cast<LPARAM>(this));
}

void ProgramModal::End()
{
    if (ended_)
        return;
    ended_ = true;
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
