#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/text_file.h"

namespace platform {

// A path as a file of the program stores it, in the program's own encoding.
// POSIX: the bytes as they are, as the system's names are bytes. Windows: the
// program's texts are UTF-8, and a file written by an older program is in
// Windows-1250, which is taken where the bytes are no UTF-8.
std::string StoredTextInProgramEncoding(std::string_view stored);

// Opens a file of the program's that another instance may be replacing this
// moment (TextReader::Open). Windows refuses to open a file while its
// replacement is being moved over it, so there a short refusal is waited out.
bool OpenStoredText(TextReader& reader, const std::string& path, std::uint64_t sizeLimit);

} // namespace platform
