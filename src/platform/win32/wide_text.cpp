/*
 * Converts between UTF-16 and byte encodings by asking Windows twice, first for the length, then
 * for the text. A conversion that fails gives an empty string. IsUtf8 relies on this: it converts
 * strictly and takes an empty result as proof of invalid bytes.
 */
#include "platform/win32/wide_text.h"

#include <windows.h>

namespace platform {

namespace {

constexpr UINT Windows1250 = 1250;

std::wstring WideFrom(UINT codePage, DWORD flags, std::string_view text)
{
    // Windows treats a size of 0 as an error, so empty text must not reach it.
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(codePage, flags, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    if (length > 0)
        MultiByteToWideChar(codePage, flags, text.data(), size, wide.data(), length);
    return wide;
}

} // namespace

std::wstring WideFromUtf8(std::string_view text) { return WideFrom(CP_UTF8, 0, text); }

std::string Utf8FromWide(std::wstring_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
    std::string utf8(static_cast<std::size_t>(length), '\0');
    if (length > 0)
        WideCharToMultiByte(CP_UTF8, 0, text.data(), size, utf8.data(), length, nullptr, nullptr);
    return utf8;
}

bool IsUtf8(std::string_view text)
{
    return text.empty() || !WideFrom(CP_UTF8, MB_ERR_INVALID_CHARS, text).empty();
}

std::string Utf8FromUtf8OrWindows1250(std::string_view text)
{
    // UTF-8 is tested first, as almost any bytes pass as Windows-1250; a lone E8 is invalid UTF-8
    // and becomes U+010D, which is C4 8D in UTF-8.
    return IsUtf8(text) ? std::string(text) : Utf8FromWide(WideFrom(Windows1250, 0, text));
}

} // namespace platform
