#include "platform/stored_text.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace platform {

std::string StoredTextInProgramEncoding(std::string_view stored) { return Utf8FromUtf8OrWindows1250(stored); }

bool OpenStoredText(TextReader& reader, const std::string& path, std::uint64_t sizeLimit)
{
    // A replacement takes a few milliseconds; a file that stays locked or
    // denied for longer is no file to read.
    constexpr int Attempts = 50, PauseMs = 10;
    for (int attempt = 1;; ++attempt) {
        if (reader.Open(path, sizeLimit))
            return true;
        const DWORD error = GetLastError();
        if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) || attempt == Attempts)
            return false;
        Sleep(PauseMs);
    }
}

} // namespace platform
