#include "report/text_decoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

namespace report {

namespace {

constexpr char16_t Replacement = 0xFFFD;
constexpr char16_t Unassigned = Replacement;

// Windows-1250 from 0x80 up; below that it is ASCII.
constexpr std::array<char16_t, 128> Windows1250High = {
    0x20AC, Unassigned, 0x201A, Unassigned, 0x201E, 0x2026, 0x2020, 0x2021,
    Unassigned, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    Unassigned, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    Unassigned, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid sequence at the start of the bytes and its code
// point, or 0 when no valid sequence starts there.
std::size_t SequenceAt(const unsigned char* at, std::size_t left, char32_t& point)
{
    const unsigned char lead = at[0];
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t lowest = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        point = lead & 0x1F;
        lowest = 0x80;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        point = lead & 0x0F;
        lowest = 0x800;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        point = lead & 0x07;
        lowest = 0x10000;
    } else {
        return 0;
    }
    if (left < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(at[i]))
            return 0;
        point = (point << 6) | (at[i] & 0x3F);
    }
    if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}

// True when none of the eight bytes has its high bit set.
bool AllAscii(const unsigned char* at)
{
    std::uint64_t word;
    std::memcpy(&word, at, sizeof word);
    return (word & 0x8080808080808080ull) == 0;
}

// Walks UTF-8 a letter at a time (a byte that starts no valid sequence is a
// letter of its own) while step(bytes, units) says to go on; returns the bytes passed.
template <typename Step>
std::size_t WalkUtf8(std::string_view bytes, Step step)
{
    const auto* start = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* at = start;
    const auto* end = start + bytes.size();
    while (at < end) {
        char32_t point = 0;
        const std::size_t length = SequenceAt(at, std::size_t(end - at), point);
        if (!step(length == 0 ? 1 : length, point >= 0x10000 && length != 0 ? 2 : 1))
            break;
        at += length == 0 ? 1 : length;
    }
    return std::size_t(at - start);
}

} // namespace

bool IsValidUtf8(std::string_view bytes)
{
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = at + bytes.size();
    while (at < end) {
        // Logs are mostly ASCII: eight bytes at a time where they are.
        if (end - at >= 8 && AllAscii(at)) {
            at += 8;
            continue;
        }
        char32_t point = 0;
        const std::size_t length = SequenceAt(at, std::size_t(end - at), point);
        if (length == 0)
            return false;
        at += length;
    }
    return true;
}

std::u16string DecodeUtf8(std::string_view bytes)
{
    std::u16string text;
    text.reserve(bytes.size());
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = at + bytes.size();
    while (at < end) {
        char32_t point = 0;
        const std::size_t length = SequenceAt(at, std::size_t(end - at), point);
        if (length == 0) {
            text.push_back(Replacement);
            ++at;
            continue;
        }
        at += length;
        if (point < 0x10000) {
            text.push_back(char16_t(point));
        } else {
            point -= 0x10000;
            text.push_back(char16_t(0xD800 + (point >> 10)));
            text.push_back(char16_t(0xDC00 + (point & 0x3FF)));
        }
    }
    return text;
}

std::u16string DecodeWindows1250(std::string_view bytes)
{
    std::u16string text(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        text[i] = byte < 0x80 ? char16_t(byte) : Windows1250High[byte - 0x80];
    }
    return text;
}

std::u16string Decode(Encoding encoding, std::string_view bytes)
{
    return encoding == Encoding::Utf8 ? DecodeUtf8(bytes) : DecodeWindows1250(bytes);
}

std::size_t UnitsOf(Encoding encoding, std::string_view bytes)
{
    if (encoding == Encoding::Windows1250)
        return bytes.size();
    // Plain ASCII, most of any log, is one unit a byte: looked at eight bytes at a time.
    std::size_t ascii = 0;
    for (std::uint64_t word; ascii + 8 <= bytes.size(); ascii += 8) {
        std::memcpy(&word, bytes.data() + ascii, sizeof word);
        if (word & 0x8080808080808080ull)
            break;
    }
    std::size_t units = ascii;
    WalkUtf8(bytes.substr(ascii), [&](std::size_t, std::size_t letterUnits) {
        units += letterUnits;
        return true;
    });
    return units;
}

std::size_t BytesOfUnits(Encoding encoding, std::string_view bytes, std::size_t units)
{
    if (encoding == Encoding::Windows1250)
        return std::min(units, bytes.size());
    std::size_t passed = 0;
    return WalkUtf8(bytes, [&](std::size_t, std::size_t letterUnits) {
        if (passed >= units)
            return false;
        passed += letterUnits;
        return true;
    });
}

std::optional<std::string> Encode(Encoding encoding, std::u16string_view text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t point = text[i];
        if (point >= 0xD800 && point < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            point = 0x10000 + ((point - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (point < 0x80) {
            bytes += char(point);
        } else if (encoding == Encoding::Windows1250) {
            const auto found = std::find(Windows1250High.begin(), Windows1250High.end(), char16_t(point));
            if (point == Unassigned || found == Windows1250High.end())
                return std::nullopt;
            bytes += char(0x80 + (found - Windows1250High.begin()));
        } else if (point < 0x800) {
            bytes += char(0xC0 | point >> 6);
            bytes += char(0x80 | (point & 0x3F));
        } else if (point < 0x10000) {
            bytes += char(0xE0 | point >> 12);
            bytes += char(0x80 | (point >> 6 & 0x3F));
            bytes += char(0x80 | (point & 0x3F));
        } else {
            bytes += char(0xF0 | point >> 18);
            bytes += char(0x80 | (point >> 12 & 0x3F));
            bytes += char(0x80 | (point >> 6 & 0x3F));
            bytes += char(0x80 | (point & 0x3F));
        }
    }
    return bytes;
}

std::size_t Utf8MarkLength(std::string_view bytes) { return bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0; }

} // namespace report
