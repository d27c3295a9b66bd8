#include "toolkit/win32/message_box.h"

#include <algorithm>
#include <vector>

#include "platform/win32/wide_text.h"
#include "toolkit/box_layout.h"
#include "toolkit/toolkit.h"
#include "toolkit/win32/clipboard.h"
#include "toolkit/win32/controls.h"
#include "toolkit/win32/form.h"

namespace {

// The ids the system's box gives its icon and text, which tools that read
// boxes look for.
constexpr int IconId = 0x14;
constexpr int TextId = 0xFFFF;

constexpr int IconMask = 0xF0;

HFONT MessageFont()
{
    static const HFONT font = [] {
        NONCLIENTMETRICSW metrics{};
        metrics.cbSize = sizeof metrics;
        if (!SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
            return static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
        return CreateFontIndirectW(&metrics.lfMessageFont);
    }();
    return font;
}

// The look of the system's own boxes: Windows' strip since Vista, the
// classic one under Wine, which says so through its own export of ntdll.
toolkit::BoxLook SystemBoxLook()
{
    static const bool wine = GetProcAddress(GetModuleHandleW(L"ntdll.dll"), "wine_get_version") != nullptr;
    return wine ? toolkit::BoxLook::Classic : toolkit::BoxLook::Strip;
}

LPCWSTR SystemIcon(int flags)
{
    switch (flags & IconMask) {
    case toolkit::StopBox:
        return IDI_HAND;
    case toolkit::QuestionBox & IconMask:
        return IDI_QUESTION;
    case toolkit::WarningBox & IconMask:
        return IDI_EXCLAMATION;
    default:
        return IDI_ASTERISK;
    }
}

struct EmptyDialog {
    DLGTEMPLATE dialog;
    WORD menu, windowClass, title;
};

SIZE MeasuredText(HFONT font, const std::wstring& text, int wrapWidth, UINT format)
{
    HDC screen = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(screen, font);
    RECT bounds{0, 0, wrapWidth, 0};
    DrawTextW(screen, text.c_str(), static_cast<int>(text.size()), &bounds, format | DT_CALCRECT);
    SelectObject(screen, previous);
    ReleaseDC(nullptr, screen);
    return {bounds.right - bounds.left, bounds.bottom - bounds.top};
}

// A static control of SS_LEFT | SS_EDITCONTROL | SS_NOPREFIX draws its text so.
constexpr UINT TextFormat = DT_LEFT | DT_WORDBREAK | DT_EXPANDTABS | DT_EDITCONTROL | DT_NOPREFIX;

RECT WorkAreaOf(HWND window)
{
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTOPRIMARY), &monitor);
    return monitor.rcWork;
}

} // namespace

ProgramBox::ProgramBox(int flags, HWND owner) : flags_(flags), owner_(owner)
{
    EmptyDialog dialog{};
    dialog.dialog.style = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_NOIDLEMSG;
    window_ = CreateDialogIndirectParamW(GetModuleHandleW(nullptr), &dialog.dialog, owner, Procedure,
                                         reinterpret_cast<LPARAM>(this));
    if (!window_)
        return;
    look_ = SystemBoxLook();
    const HFONT font = MessageFont();
    SendMessageW(window_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    icon_ = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_ICON, 0, 0, 0, 0, window_,
                            reinterpret_cast<HMENU>(static_cast<INT_PTR>(IconId)), nullptr, nullptr);
    SendMessageW(icon_, STM_SETICON, reinterpret_cast<WPARAM>(LoadIconW(nullptr, SystemIcon(flags))), 0);
    text_ = CreateWindowExW(0, L"STATIC", nullptr, WS_CHILD | WS_VISIBLE | SS_LEFT | SS_EDITCONTROL | SS_NOPREFIX, 0,
                            0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(TextId)), nullptr, nullptr);
    SendMessageW(text_, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    struct Button {
        int id;
        const wchar_t* caption;
    };
    const std::vector<Button> buttons = toolkit::IsQuestion(flags_)
                                            ? std::vector<Button>{{IDYES, L"&Tak"}, {IDNO, L"&Nie"}}
                                            : std::vector<Button>{{IDOK, L"OK"}};
    buttonCount_ = static_cast<int>(buttons.size());
    for (int i = 0; i < buttonCount_; ++i) {
        buttons_[i] = CreateWindowExW(0, L"BUTTON", buttons[i].caption,
                                      WS_CHILD | WS_VISIBLE | WS_TABSTOP | (i == 0 ? WS_GROUP | BS_DEFPUSHBUTTON : 0),
                                      0, 0, 0, 0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(buttons[i].id)),
                                      nullptr, nullptr);
        SendMessageW(buttons_[i], WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
    }
    // A question is answered, not closed.
    if (toolkit::IsQuestion(flags_))
        EnableMenuItem(GetSystemMenu(window_, FALSE), SC_CLOSE, MF_BYCOMMAND | MF_GRAYED);
}

ProgramBox::~ProgramBox()
{
    if (window_)
        DestroyWindow(window_);
}

int ProgramBox::Show(const std::wstring& text, const std::wstring& caption)
{
    if (!window_)
        return MessageBoxW(owner_, text.c_str(), caption.c_str(), static_cast<UINT>(flags_));
    SetWindowTextW(window_, caption.c_str());
    SetWindowTextW(text_, text.c_str());
    LayOut(text);
    // The first button is the default again, whichever the last answer was.
    SendMessageW(window_, DM_SETDEFID, static_cast<WPARAM>(GetDlgCtrlID(buttons_[0])), 0);
    for (int i = 0; i < buttonCount_; ++i)
        SendMessageW(buttons_[i], BM_SETSTYLE, i == 0 ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON, FALSE);
    result_ = 0;
    showing_ = true;
    const HWND previous = GetActiveWindow();
    // Shown before the others are disabled, so that activation passes to it
    // rather than away from the program.
    ShowWindow(window_, SW_SHOW);
    SetFocus(buttons_[0]);
    // The focused button shows it, as in the system's box.
    SendMessageW(window_, WM_CHANGEUISTATE, MAKEWPARAM(UIS_CLEAR, UISF_HIDEFOCUS), 0);
    // Made long before, the box tells readers of the screen that it is up now.
    NotifyWinEvent(EVENT_SYSTEM_DIALOGSTART, window_, OBJID_WINDOW, CHILDID_SELF);
    // Windows' box sounds its kind; Wine's is silent.
    if (look_ == toolkit::BoxLook::Strip)
        MessageBeep(static_cast<UINT>(flags_ & IconMask));
    MSG message{};
    bool quit = false;
    {
        ProgramModal modal(window_);
        while (!result_ && GetMessageW(&message, nullptr, 0, 0) > 0) {
            const bool forBox = message.hwnd == window_ || IsChild(window_, message.hwnd);
            if (forBox && message.message == WM_KEYDOWN && GetKeyState(VK_CONTROL) < 0 &&
                (message.wParam == 'C' || message.wParam == VK_INSERT)) {
                CopyToClipboard();
                continue;
            }
            if (forBox && IsDialogMessageW(window_, &message))
                continue;
            DispatchOneMessage(message);
        }
        quit = message.message == WM_QUIT;
        modal.End();
    }
    ShowWindow(window_, SW_HIDE);
    NotifyWinEvent(EVENT_SYSTEM_DIALOGEND, window_, OBJID_WINDOW, CHILDID_SELF);
    showing_ = false;
    if (previous && previous != window_ && IsWindowVisible(previous))
        SetActiveWindow(previous);
    if (quit) {
        PostQuitMessage(static_cast<int>(message.wParam));
        return toolkit::IsQuestion(flags_) ? toolkit::ResultNo : toolkit::ResultOk;
    }
    return result_;
}

void ProgramBox::LayOut(const std::wstring& text)
{
    const HFONT font = MessageFont();
    SIZE widest{0, 0};
    for (int i = 0; i < buttonCount_; ++i) {
        const std::wstring caption = platform::WideFromUtf8(WindowText(buttons_[i]));
        const SIZE size = MeasuredText(font, caption, 0, DT_SINGLELINE);
        widest = {std::max(widest.cx, size.cx), std::max(widest.cy, size.cy)};
    }
    toolkit::BoxContent content;
    content.look = look_;
    content.lineHeight = static_cast<int>(widest.cy);
    content.iconSize = GetSystemMetrics(SM_CXICON);
    content.buttonCount = buttonCount_;
    content.captionWidth = static_cast<int>(widest.cx);
    content.dpi = ScreenDpi();
    const RECT workArea = WorkAreaOf(owner_ ? owner_ : GetActiveWindow());
    const int wrapWidth = toolkit::BoxTextWrapWidth(content, workArea.right - workArea.left);
    const SIZE textSize = MeasuredText(font, text, wrapWidth, TextFormat);
    content.textWidth = textSize.cx;
    content.textHeight = textSize.cy;
    const toolkit::BoxLayout layout = toolkit::LayOutBox(content);

    const auto place = [](HWND control, const toolkit::WindowRect& rect) {
        SetWindowPos(control, nullptr, rect.left, rect.top, rect.width, rect.height,
                     SWP_NOZORDER | SWP_NOACTIVATE | SWP_NOREDRAW);
    };
    place(icon_, layout.icon);
    place(text_, layout.text);
    for (int i = 0; i < buttonCount_; ++i)
        place(buttons_[i], layout.buttons[static_cast<std::size_t>(i)]);
    stripTop_ = layout.stripTop;

    const DWORD style = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE));
    const DWORD extendedStyle = static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_EXSTYLE));
    RECT frame{0, 0, layout.clientWidth, layout.clientHeight};
    AdjustWindowRectEx(&frame, style, FALSE, extendedStyle);
    const SIZE size{frame.right - frame.left, frame.bottom - frame.top};
    // Centred on the work area of the owner's monitor, as the system's box is.
    const POINT centre = CentredPlace(workArea, size);
    PlaceInsideWorkArea(window_, RECT{centre.x, centre.y, centre.x + size.cx, centre.y + size.cy});
}

void ProgramBox::CopyToClipboard() const
{
    std::vector<std::string> captions;
    for (int i = 0; i < buttonCount_; ++i)
        captions.push_back(WindowText(buttons_[i]));
    const std::string copied = toolkit::BoxClipboardText(WindowText(window_), WindowText(text_), captions);
    PutOnClipboard(window_, platform::WideFromUtf8(copied));
}

INT_PTR CALLBACK ProgramBox::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG) {
        SetWindowLongPtrW(window, DWLP_USER, lParam);
        return FALSE;
    }
    auto* box = reinterpret_cast<ProgramBox*>(GetWindowLongPtrW(window, DWLP_USER));
    if (!box)
        return FALSE;
    // An owner that goes takes its boxes with it.
    if (message == WM_NCDESTROY) {
        box->window_ = nullptr;
        return FALSE;
    }
    return box->HandleMessage(message, wParam, lParam);
}

INT_PTR ProgramBox::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDOK:
        case IDYES:
        case IDNO:
            result_ = LOWORD(wParam);
            return TRUE;
        case IDCANCEL:
            // Escape and the close box mean OK; a question has to be answered.
            if (!toolkit::IsQuestion(flags_))
                result_ = IDOK;
            return TRUE;
        }
        return FALSE;
    case WM_ERASEBKGND:
        if (look_ != toolkit::BoxLook::Strip)
            return FALSE;
        {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            RECT client;
            GetClientRect(window_, &client);
            RECT text = client;
            text.bottom = stripTop_;
            FillRect(dc, &text, GetSysColorBrush(COLOR_WINDOW));
            RECT strip = client;
            strip.top = stripTop_;
            FillRect(dc, &strip, GetSysColorBrush(COLOR_BTNFACE));
        }
        SetWindowLongPtrW(window_, DWLP_MSGRESULT, TRUE);
        return TRUE;
    case WM_CTLCOLORSTATIC:
        if (look_ != toolkit::BoxLook::Strip)
            return FALSE;
        SetBkColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOW));
        SetTextColor(reinterpret_cast<HDC>(wParam), GetSysColor(COLOR_WINDOWTEXT));
        return reinterpret_cast<INT_PTR>(GetSysColorBrush(COLOR_WINDOW));
    default:
        (void)lParam;
        return FALSE;
    }
}

std::unique_ptr<ProgramBox>& ProgramBoxes::Ready(int flags, HWND owner)
{
    const std::size_t slot = (flags & IconMask) == toolkit::StopBox ? 2 : toolkit::IsQuestion(flags) ? 1 : 0;
    std::unique_ptr<ProgramBox>& ready = ready_[slot];
    if (ready && !ready->IsShowing() && (ready->Owner() != owner || !toolkit::SameBoxKind(ready->Flags(), flags)))
        ready.reset();
    return ready;
}

void ProgramBoxes::Prepare(HWND owner)
{
    for (int flags : {static_cast<int>(toolkit::WarningBox), static_cast<int>(toolkit::QuestionBox)})
        if (std::unique_ptr<ProgramBox>& ready = Ready(flags, owner); !ready)
            ready = std::make_unique<ProgramBox>(flags, owner);
}

int ProgramBoxes::Show(const std::wstring& text, const std::wstring& caption, int flags, HWND owner)
{
    std::unique_ptr<ProgramBox>& ready = Ready(flags, owner);
    // A box asked for while its like is up gets one of its own.
    if (ready && ready->IsShowing()) {
        ProgramBox another(flags, owner);
        return another.Show(text, caption);
    }
    if (!ready)
        ready = std::make_unique<ProgramBox>(flags, owner);
    return ready->Show(text, caption);
}
