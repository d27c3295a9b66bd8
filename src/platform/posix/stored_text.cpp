/*
 * Returns stored text byte for byte, as a copy, without converting it.
 */
#include "platform/stored_text.h"

namespace platform {

std::string StoredTextInProgramEncoding(std::string_view stored) { return std::string(stored); }

} // namespace platform
