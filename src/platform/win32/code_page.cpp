#include "platform/code_page.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace platform {

namespace {

// GetACP answers this program's own code page, UTF-8 from its manifest; an
// ANSI program gets the one of the system's locale.
UINT SystemAnsiCodePage()
{
    DWORD codePage = 0;
    if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                       reinterpret_cast<LPWSTR>(&codePage), sizeof(codePage) / sizeof(WCHAR)) == 0 ||
        codePage == 0)
        return 1252;
    return codePage;
}

std::wstring WideFromAnsi(std::string_view text)
{
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(AnsiCodePage(), 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length > 0 ? length : 0), L'\0');
    if (length > 0)
        MultiByteToWideChar(AnsiCodePage(), 0, text.data(), size, wide.data(), length);
    return wide;
}

std::array<char16_t, 128> HighHalfOf(UINT codePage)
{
    std::array<char16_t, 128> letters{};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const char byte = static_cast<char>(0x80 + i);
        wchar_t letter = 0;
        if (MultiByteToWideChar(codePage, MB_ERR_INVALID_CHARS, &byte, 1, &letter, 1) != 1)
            letter = 0xFFFD;
        letters[i] = static_cast<char16_t>(letter);
    }
    return letters;
}

} // namespace

unsigned AnsiCodePage()
{
    static const UINT codePage = SystemAnsiCodePage();
    return codePage;
}

const std::array<char16_t, 128>& AnsiHighHalf()
{
    static const std::array<char16_t, 128> letters = HighHalfOf(AnsiCodePage());
    return letters;
}

std::string AnsiProgramLineInProgramEncoding(std::string_view line)
{
    return IsUtf8(line) ? std::string(line) : Utf8FromWide(WideFromAnsi(line));
}

bool AnsiProgramsCanName(std::string_view name)
{
    // A system set to UTF-8 gives its ANSI programs every letter.
    const std::wstring wide = WideFromUtf8(name);
    if (wide.empty() || AnsiCodePage() == CP_UTF8)
        return true;
    BOOL lost = FALSE;
    const int size = static_cast<int>(wide.size());
    const int length =
        WideCharToMultiByte(AnsiCodePage(), WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0, nullptr, &lost);
    return length > 0 && !lost;
}

} // namespace platform
