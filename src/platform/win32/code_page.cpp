/*
 * Turns lines written by ANSI programs into UTF-8 and tells whether such programs can be given a
 * name. A line that is UTF-8 as a whole passes unchanged; any other is walked from the left,
 * keeping some UTF-8 letters and mapping each remaining high byte through a 128-entry table. The
 * code page and the table are worked out at first use and then kept, so a later change of the
 * system's locale is not seen.
 */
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
    // With LOCALE_RETURN_NUMBER the answer is a binary DWORD, yet the size is still counted in
    // WCHARs: 4 / 2 = 2.
    if (GetLocaleInfoW(LOCALE_SYSTEM_DEFAULT, LOCALE_IDEFAULTANSICODEPAGE | LOCALE_RETURN_NUMBER,
                       reinterpret_cast<LPWSTR>(&codePage), sizeof(codePage) / sizeof(WCHAR)) == 0 ||
        codePage == 0)
        return 1252;
    return codePage;
}

// The length of the UTF-8 letter of more than one byte at the start that is
// kept as UTF-8, or 0.
std::size_t KeptUtf8LetterAt(std::string_view text, std::size_t at)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[at + i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    char32_t point = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
    }
    if (length == 0 || text.size() - at < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80)
            return 0;
        // Each further byte adds six bits: C4 85 gives 0x04, then 0x04 << 6 | 0x05 = 0x105.
        point = (point << 6) | (byte(i) & 0x3F);
    }
    // Refuses overlong forms: E0 80 80 decodes to 0, below the 0x800 that three bytes must reach.
    const char32_t lowest = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF) || !KeptAsUtf8AmongAnsi(point))
        return 0;
    return length;
}

std::array<char16_t, 128> HighHalfOf(UINT codePage)
{
    std::array<char16_t, 128> letters{};
    for (std::size_t i = 0; i < letters.size(); ++i) {
        const char byte = static_cast<char>(0x80 + i);
        wchar_t letter = 0;
        // Bytes are converted singly, so one that is no letter by itself, such as a double-byte
        // lead, becomes U+FFFD.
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
    if (IsUtf8(line))
        return std::string(line);
    std::string utf8;
    for (std::size_t at = 0; at < line.size();) {
        const auto byte = static_cast<unsigned char>(line[at]);
        const std::size_t letter = byte < 0x80 ? 1 : KeptUtf8LetterAt(line, at);
        if (letter > 0) {
            utf8.append(line.substr(at, letter));
            at += letter;
            continue;
        }
        // Only bytes from 0x80 up get here, as ASCII has length 1 above; B9 reads entry 0x39.
        const wchar_t wide = static_cast<wchar_t>(AnsiHighHalf()[byte - 0x80]);
        utf8 += Utf8FromWide(std::wstring_view(&wide, 1));
        ++at;
    }
    return utf8;
}

bool AnsiProgramsCanName(std::string_view name)
{
    // A system set to UTF-8 gives its ANSI programs every letter.
    const std::wstring wide = WideFromUtf8(name);
    // The conversion below fails for a length of 0, and for UTF-8 when asked about lost letters.
    if (wide.empty() || AnsiCodePage() == CP_UTF8)
        return true;
    BOOL lost = FALSE;
    const int size = static_cast<int>(wide.size());
    // No output buffer: only the loss matters. Without WC_NO_BEST_FIT_CHARS a lookalike could
    // replace a letter unreported.
    const int length =
        WideCharToMultiByte(AnsiCodePage(), WC_NO_BEST_FIT_CHARS, wide.data(), size, nullptr, 0, nullptr, &lost);
    return length > 0 && !lost;
}

} // namespace platform
