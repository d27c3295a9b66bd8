/*
 * Decodes bytes to UTF-16, encodes text back, and converts between byte and unit counts without
 * building the text. SequenceAt judges one UTF-8 sequence, and the UTF-8 and mixed readers rest on
 * it; MixedSequenceAt narrows it for lines in a foreign encoding, where a rejected byte is looked
 * up in a table of 128 letters. LineEncoding picks a line's encoding, and the same value has to go
 * to Decode, UnitsOf and BytesOfUnits, or their counts do not fit the decoded text.
 */
#include "report/text_decoding.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "platform/code_page.h"
#include "platform/windows1250.h"

namespace report {

namespace {

constexpr char16_t Replacement = 0xFFFD;
constexpr char16_t Unassigned = Replacement;

using platform::Windows1250High;

const std::array<char16_t, 128>& HighHalfOf(Encoding encoding)
{
    // Utf8 would get the Windows-1250 table too, so Decode and Encode settle that case before they
    // come here.
    return encoding == Encoding::Ansi ? platform::AnsiHighHalf() : Windows1250High;
}

std::u16string DecodeSingleBytes(const std::array<char16_t, 128>& high, std::string_view bytes)
{
    std::u16string text(bytes.size(), u'\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        // The table holds only the upper half, so byte 0x80 is its entry 0; the lower half is
        // ASCII.
        text[i] = byte < 0x80 ? char16_t(byte) : high[byte - 0x80];
    }
    return text;
}


bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the valid sequence at the start of the bytes and its code
// point, or 0 when no valid sequence starts there.
// A code point as one UTF-16 unit or a surrogate pair.
void AppendUtf16(std::u16string& text, char32_t point)
{
    if (point < 0x10000) {
        text.push_back(char16_t(point));
        return;
    }
    // U+1F600 leaves 0xF600: its upper ten bits, 0x3D, give 0xD83D and its lower ten, 0x200, give
    // 0xDE00.
    point -= 0x10000;
    text.push_back(char16_t(0xD800 + (point >> 10)));
    text.push_back(char16_t(0xDC00 + (point & 0x3FF)));
}

// Reads the first byte before looking at left, so left must be at least 1. On a result of 0 the
// point may hold a half-built value, so callers go by the length.
std::size_t SequenceAt(const unsigned char* at, std::size_t left, char32_t& point)
{
    const unsigned char lead = at[0];
    if (lead < 0x80) {
        point = lead;
        return 1;
    }
    std::size_t length = 0;
    char32_t lowest = 0;
    // 0xC0 and 0xC1 could start only overlong forms, and leads above 0xF4 only points past
    // U+10FFFF, so they fall through to 0 like a stray continuation byte.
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
    // A sequence cut off by the end of the bytes counts as invalid; checked before the loop reads
    // past the lead.
    if (left < length)
        return 0;
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(at[i]))
            return 0;
        // E2 82 AC grows from 0x2 to 0x82 to 0x20AC, six bits a byte.
        point = (point << 6) | (at[i] & 0x3F);
    }
    // The lead alone does not rule these out: E0 80 80 comes to 0, below 0x800; ED A0 80 to the
    // surrogate 0xD800; F4 90 80 80 to 0x110000.
    if (point < lowest || point > 0x10FFFF || (point >= 0xD800 && point <= 0xDFFF))
        return 0;
    return length;
}

// True when none of the eight bytes has its high bit set.
bool AllAscii(const unsigned char* at)
{
    std::uint64_t word;
    // Copied, not read through a cast pointer, as the bytes may start at any alignment.
    std::memcpy(&word, at, sizeof word);
    return (word & 0x8080808080808080ull) == 0;
}

// SequenceAt in a line of the foreign encoding: a valid UTF-8 letter of more
// than one byte that is not kept as one is a byte of the code page (0).
std::size_t MixedSequenceAt(const unsigned char* at, std::size_t left, char32_t& point)
{
    const std::size_t length = SequenceAt(at, left, point);
    // ASCII has length 1 and passes untouched, so a result of 0 here means a byte of 0x80 or
    // above.
    return length > 1 && !platform::KeptAsUtf8AmongAnsi(point) ? 0 : length;
}

// Walks UTF-8 a letter at a time (a byte that starts no valid sequence is a
// letter of its own) while step(bytes, units) says to go on; returns the bytes passed.
template <typename Step>
std::size_t WalkUtf8(std::string_view bytes, Step step, bool mixed = false)
{
    const auto* start = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* at = start;
    const auto* end = start + bytes.size();
    while (at < end) {
        char32_t point = 0;
        const std::size_t left = std::size_t(end - at);
        const std::size_t length = mixed ? MixedSequenceAt(at, left, point) : SequenceAt(at, left, point);
        // The step is asked before the letter is passed, so a letter it refuses is not in the
        // bytes returned. The length is tested along with the point, because a failed sequence can
        // leave any value in it.
        if (!step(length == 0 ? 1 : length, point >= 0x10000 && length != 0 ? 2 : 1))
            break;
        // An invalid byte still moves the walk on by one, or it would never end.
        at += length == 0 ? 1 : length;
    }
    return std::size_t(at - start);
}

} // namespace

std::size_t ValidUtf8Prefix(std::string_view bytes)
{
    const auto* begin = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* at = begin;
    const auto* end = at + bytes.size();
    while (at < end) {
        // Logs are mostly ASCII: eight bytes at a time where they are.
        if (end - at >= 8 && AllAscii(at)) {
            // Eight ASCII bytes are eight whole sequences, so the walk stays on a sequence
            // boundary.
            at += 8;
            continue;
        }
        char32_t point = 0;
        const std::size_t length = SequenceAt(at, std::size_t(end - at), point);
        if (length == 0)
            break;
        at += length;
    }
    return std::size_t(at - begin);
}

bool IsValidUtf8(std::string_view bytes) { return ValidUtf8Prefix(bytes) == bytes.size(); }

std::u16string DecodeUtf8(std::string_view bytes)
{
    std::u16string text;
    // Enough for any input: no sequence gives more units than it has bytes, and an invalid byte
    // gives one.
    text.reserve(bytes.size());
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = at + bytes.size();
    while (at < end) {
        char32_t point = 0;
        const std::size_t length = SequenceAt(at, std::size_t(end - at), point);
        if (length == 0) {
            // One mark for each byte, not for each broken sequence: a cut-off E2 82 gives two.
            // WalkUtf8 counts the same way.
            text.push_back(Replacement);
            ++at;
            continue;
        }
        at += length;
        AppendUtf16(text, point);
    }
    return text;
}

std::u16string DecodeWindows1250(std::string_view bytes) { return DecodeSingleBytes(Windows1250High, bytes); }

std::u16string DecodeMixed(Encoding foreign, std::string_view bytes)
{
    const auto& high = HighHalfOf(foreign);
    std::u16string text;
    text.reserve(bytes.size());
    const auto* at = reinterpret_cast<const unsigned char*>(bytes.data());
    const auto* end = at + bytes.size();
    while (at < end) {
        char32_t point = 0;
        const std::size_t length = MixedSequenceAt(at, std::size_t(end - at), point);
        if (length == 0) {
            // The index cannot go below 0, since MixedSequenceAt returns 0 only for bytes from
            // 0x80 up.
            text.push_back(high[*at - 0x80]);
            ++at;
            continue;
        }
        at += length;
        AppendUtf16(text, point);
    }
    return text;
}

std::u16string Decode(Encoding encoding, std::string_view bytes)
{
    return encoding == Encoding::Utf8 ? DecodeUtf8(bytes) : DecodeMixed(encoding, bytes);
}

Encoding ForeignEncoding()
{
    return platform::AnsiCodePage() == 1250 ? Encoding::Windows1250 : Encoding::Ansi;
}

Encoding LineEncoding(std::string_view line, Encoding foreign)
{
    // The whole line decides: one invalid byte makes all of it foreign, while an empty or plain
    // ASCII line is UTF-8.
    return IsValidUtf8(line) ? Encoding::Utf8 : foreign;
}

std::size_t UnitsOf(Encoding encoding, std::string_view bytes)
{
    // Plain ASCII, most of any log, is one unit a byte: looked at eight bytes at a time.
    std::size_t ascii = 0;
    for (std::uint64_t word; ascii + 8 <= bytes.size(); ascii += 8) {
        std::memcpy(&word, bytes.data() + ascii, sizeof word);
        if (word & 0x8080808080808080ull)
            break;
    }
    std::size_t units = ascii;
    // The rest, from the first eight bytes that hold a high bit or from a tail shorter than eight,
    // goes letter by letter. Only ASCII was passed, so it starts on a letter.
    WalkUtf8(
        bytes.substr(ascii),
        [&](std::size_t, std::size_t letterUnits) {
            units += letterUnits;
            return true;
        },
        encoding != Encoding::Utf8);
    return units;
}

std::size_t BytesOfUnits(Encoding encoding, std::string_view bytes, std::size_t units)
{
    std::size_t passed = 0;
    return WalkUtf8(
        bytes,
        [&](std::size_t, std::size_t letterUnits) {
            // Tested before the letter is added, so a pair is taken whole: for units 1, a
            // four-byte letter gives 4 bytes. Units 0 gives 0, and units past the end give all the
            // bytes.
            if (passed >= units)
                return false;
            passed += letterUnits;
            return true;
        },
        encoding != Encoding::Utf8);
}

std::optional<std::string> Encode(Encoding encoding, std::u16string_view text)
{
    std::string bytes;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char32_t point = text[i];
        // A surrogate pair is joined into one point, and the increment of i passes its second
        // half.
        if (point >= 0xD800 && point < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] < 0xE000)
            point = 0x10000 + ((point - 0xD800) << 10) + (text[++i] - 0xDC00);
        if (point < 0x80) {
            bytes += char(point);
        } else if (encoding != Encoding::Utf8) {
            const auto& high = HighHalfOf(encoding);
            const auto found = std::find(high.begin(), high.end(), char16_t(point));
            // U+FFFD stands in the table for bytes without a letter, so a search for it could find
            // one of those; it is refused instead.
            if (point == Unassigned || found == high.end())
                return std::nullopt;
            bytes += char(0x80 + (found - high.begin()));
        } else if (point < 0x800) {
            // U+0105 becomes C4 85: 0x105 >> 6 is 4, and the low six bits are 5.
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
