#pragma once

#include <string>
#include <string_view>

namespace platform {

// The program's texts are UTF-8; the wide Windows API speaks UTF-16. Bytes
// that are not valid UTF-8 become U+FFFD rather than being dropped.
std::wstring Widen(std::string_view text);
std::string Narrow(std::wstring_view text);

} // namespace platform
