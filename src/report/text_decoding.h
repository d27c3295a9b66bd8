#pragma once

#include <string>
#include <string_view>

namespace report {

// True when the bytes are valid UTF-8 from end to end: no overlong forms, no
// surrogates, nothing above U+10FFFF.
bool IsValidUtf8(std::string_view bytes);

// UTF-16 of the bytes. A sequence that is not valid UTF-8 becomes U+FFFD.
std::u16string DecodeUtf8(std::string_view bytes);
// UTF-16 of the bytes; the five bytes the code page leaves unassigned become U+FFFD.
std::u16string DecodeWindows1250(std::string_view bytes);

// How many bytes at the start of the text are a UTF-8 byte-order mark: 3 or 0.
std::size_t Utf8MarkLength(std::string_view bytes);

} // namespace report
