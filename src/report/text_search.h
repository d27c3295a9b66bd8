#pragma once

#include <cstddef>
#include <string_view>

namespace report {

inline constexpr std::size_t NotFound = std::size_t(-1);

// Where the needle stands in the bytes, the letters A to Z matching in either
// case: forward, the first place at from or after it; backward, the last place
// before from. NotFound when there is none.
std::size_t FindForward(std::string_view bytes, std::string_view needle, std::size_t from);
std::size_t FindBackward(std::string_view bytes, std::string_view needle, std::size_t from);

} // namespace report
