#pragma once

#include <string>
#include <string_view>

namespace platform {

// Every text of the program is UTF-8; Windows' own calls take UTF-16. The
// conversion happens here, at the call, and nowhere else. A byte sequence
// that is not UTF-8 becomes U+FFFD.
std::wstring WideFromUtf8(std::string_view text);
std::string Utf8FromWide(std::wstring_view text);

// Whether the bytes are valid UTF-8 (plain ASCII is).
bool IsUtf8(std::string_view text);

// Text from the time before UTF-8: UTF-8 when valid, else Windows-1250.
std::string Utf8FromUtf8OrWindows1250(std::string_view text);

} // namespace platform
