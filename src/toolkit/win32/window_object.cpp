/*
 * Links each window to its C++ object through a window property, so that one static procedure can
 * serve all the classes. Create hands the object to the system as the creation parameter, and
 * WM_NCCREATE stores the link before HandleMessage gets its first message. Detach, the destructor
 * or WM_NCDESTROY removes it.
 */
#include "toolkit/win32/window_object.h"

#include <utility>

#include "toolkit/error_box.h"

namespace {

constexpr const wchar_t* ObjectProperty = L"DurvanWindowObject";

} // namespace

WindowObject::~WindowObject()
{
    // The window is not destroyed here; a property left behind would lead its later messages to a
    // dead object.
    if (window_)
        RemovePropW(window_, ObjectProperty);
}

HWND WindowObject::Detach()
{
    if (window_)
        RemovePropW(window_, ObjectProperty);
    return std::exchange(window_, nullptr);
}

WindowObject* WindowObject::Of(HWND window)
{
    return window ? static_cast<WindowObject*>(GetPropW(window, ObjectProperty)) : nullptr;
}

void WindowObject::Create(WNDCLASSEXW windowClass, DWORD extendedStyle, const wchar_t* caption, DWORD style, int x,
                          int y, int width, int height, HWND parent, HMENU menu)
{
    WNDCLASSEXW registered{};
    registered.cbSize = sizeof registered;
    // A class name already registered keeps its first description; a later one under that name is
    // ignored.
    if (!GetClassInfoExW(GetModuleHandleW(nullptr), windowClass.lpszClassName, &registered)) {
        windowClass.cbSize = sizeof windowClass;
        windowClass.lpfnWndProc = Procedure;
        windowClass.hInstance = GetModuleHandleW(nullptr);
        RegisterClassExW(&windowClass);
    }
    CreateWindowExW(extendedStyle, windowClass.lpszClassName, caption, style, x, y, width, height, parent, menu,
                    GetModuleHandleW(nullptr), this);
}

LRESULT WindowObject::HandleMessage(UINT message, WPARAM wParam, LPARAM lParam)
{
    return Default(message, wParam, lParam);
}

LRESULT CALLBACK WindowObject::Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_NCCREATE) {
        auto* object = static_cast<WindowObject*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
        object->window_ = window;
        SetPropW(window, ObjectProperty, object);
    }
    WindowObject* object = Of(window);
    // Messages sent before WM_NCCREATE or after Detach have no object.
    if (!object)
        return DefWindowProcW(window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        RemovePropW(window, ObjectProperty);
        // Keeps the destructor from using the handle of a destroyed window.
        object->window_ = nullptr;
        return DefWindowProcW(window, message, wParam, lParam);
    }
    // Stays 0 when an error cuts the handler short.
    LRESULT result = 0;
    toolkit::RunCommand([&] { result = object->HandleMessage(message, wParam, lParam); });
    return result;
}
