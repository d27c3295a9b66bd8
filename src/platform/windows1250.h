#pragma once

#include <array>

namespace platform {

// Windows-1250 from 0x80 up (below that it is ASCII); the five bytes it
// leaves unassigned are U+FFFD.
extern const std::array<char16_t, 128> Windows1250High;

} // namespace platform
