/*
 * Turns stored bytes into UTF-8; valid UTF-8 stays unchanged, other bytes are read as
 * Windows-1250.
 */
#include "platform/stored_text.h"

#include "platform/win32/wide_text.h"

namespace platform {

std::string StoredTextInProgramEncoding(std::string_view stored) { return Utf8FromUtf8OrWindows1250(stored); }

} // namespace platform
