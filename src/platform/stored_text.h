#pragma once

#include <string>
#include <string_view>

namespace platform {

// A path as a file of the program stores it, in the program's own encoding.
// POSIX: the bytes as they are, as the system's names are bytes. Windows: the
// program's texts are UTF-8, and a file written by an older program is in
// Windows-1250, which is taken where the bytes are no UTF-8.
std::string StoredTextInProgramEncoding(std::string_view stored);

} // namespace platform
