#pragma once

#include <string>
#include <vector>

namespace platform {

// The environment ("NAME=value" each) with a UTF-8 character type, so that a
// terminal shows, and a program in it writes, Polish letters: unchanged when
// the locale in force is UTF-8 already; otherwise C.UTF-8 for the character
// type alone (LC_CTYPE), or for everything where LC_ALL would override it.
std::vector<std::string> WithUtf8CharacterType(std::vector<std::string> environment);

} // namespace platform
