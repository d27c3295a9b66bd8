/*
 * Makes a given program the opener of .html pages under HKEY_LOCAL_MACHINE for as long as the
 * object lives. The constructor points .html at a class of its own and gives that class an open
 * command. The destructor deletes the class and writes back the value Set kept.
 */
#include "html_viewer.h"

#include <stdexcept>

namespace {

const wchar_t* const HtmlKey = L"Software\\Classes\\.html";
const wchar_t* const PageClassKey = L"Software\\Classes\\Durvan.TestPage";

} // namespace

RegisteredHtmlViewer::RegisteredHtmlViewer(const std::wstring& program)
{
    Set(HtmlKey, L"Durvan.TestPage");
    Set((std::wstring(PageClassKey) + L"\\shell\\open\\command").c_str(), L"\"" + program + L"\" \"%1\"");
}

RegisteredHtmlViewer::~RegisteredHtmlViewer()
{
    RegDeleteTreeW(HKEY_LOCAL_MACHINE, PageClassKey);
    if (previous_)
        Set(HtmlKey, *previous_);
}

void RegisteredHtmlViewer::Set(const wchar_t* key, const std::wstring& value)
{
    HKEY opened = nullptr;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, key, 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &opened, nullptr) !=
        ERROR_SUCCESS)
        throw std::runtime_error("the page viewer cannot be registered");
    // Read before the write below replaces it, and only once, so previous_ never takes up the
    // test's own value.
    if (!previous_ && std::wstring(key) == HtmlKey) {
        wchar_t old[256];
        DWORD size = sizeof old;
        previous_ = RegGetValueW(opened, nullptr, nullptr, RRF_RT_REG_SZ, nullptr, old, &size) == ERROR_SUCCESS
                        ? std::wstring(old)
                        : std::wstring();
    }
    RegSetValueExW(opened, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                   static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(opened);
}
