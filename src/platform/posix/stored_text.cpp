#include "platform/stored_text.h"

namespace platform {

std::string StoredTextInProgramEncoding(std::string_view stored) { return std::string(stored); }

// A rename replaces the name in one step here: the old file or the new one opens.
bool OpenStoredText(TextReader& reader, const std::string& path, std::uint64_t sizeLimit)
{
    return reader.Open(path, sizeLimit);
}

} // namespace platform
