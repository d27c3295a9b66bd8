#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace report {

// Ansi: the code page of programs that are no UTF-8 ones (platform::AnsiCodePage).
enum class Encoding { Utf8, Windows1250, Ansi };

// True when the bytes are valid UTF-8 from end to end: no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);
// How many bytes at the start are whole valid UTF-8 sequences: the rest starts
// with an invalid one, or one that more bytes may complete.
std::size_t ValidUtf8Prefix(std::string_view bytes);

// UTF-16 of the bytes. A sequence that is not valid UTF-8 becomes U+FFFD.
std::u16string DecodeUtf8(std::string_view bytes);
// UTF-16 of the bytes; the five bytes the code page leaves unassigned become U+FFFD.
std::u16string DecodeWindows1250(std::string_view bytes);
// UTF-16 of a line that is no valid UTF-8: its UTF-8 letters that
// platform::KeptAsUtf8AmongAnsi takes (Durvan's Polish messages, text copied
// from a UTF-8 source) as such, every other byte in the foreign encoding
// (names the compiler writes in its code page).
std::u16string DecodeMixed(Encoding foreign, std::string_view bytes);

std::u16string Decode(Encoding encoding, std::string_view bytes);
// What text that is no UTF-8 is taken to be in: Windows-1250 where the ANSI
// code page is it (and on Linux), else the ANSI code page.
Encoding ForeignEncoding();
// A line is UTF-8 when valid, else in the foreign encoding, read by
// DecodeMixed: the compiler writes names in its ANSI code page and copies the
// source's own bytes and its Polish messages' UTF-8, so one line can hold both.
Encoding LineEncoding(std::string_view line, Encoding foreign);
// How many UTF-16 units the bytes decode to.
std::size_t UnitsOf(Encoding encoding, std::string_view bytes);
// How many bytes the first units of their decoded text come from; a letter
// of two units counts whole.
std::size_t BytesOfUnits(Encoding encoding, std::string_view bytes, std::size_t units);
// The text in the encoding; nothing when the encoding has no byte for one of its letters.
std::optional<std::string> Encode(Encoding encoding, std::u16string_view text);

// How many bytes at the start of the text are a UTF-8 byte-order mark: 3 or 0.
std::size_t Utf8MarkLength(std::string_view bytes);

} // namespace report
