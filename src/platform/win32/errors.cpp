#include "platform/errors.h"

#include <windows.h>

namespace platform {

int LastOsErrorCode() { return static_cast<int>(GetLastError()); }

std::string SystemErrorText(int code)
{
    char* text = nullptr;
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<char*>(&text), 0,
                                        nullptr);
    std::string result(text ? text : "", length);
    LocalFree(text);
    // The system ends its texts with ". \r\n"; the error box adds its own stop.
    while (!result.empty() && (static_cast<unsigned char>(result.back()) <= ' ' || result.back() == '.'))
        result.pop_back();
    return result;
}

// The runtime's codes are the Windows ones; only "disk full" has its own.
int InOutCodeFromSystem(int code)
{
    if (code == ERROR_DISK_FULL || code == ERROR_HANDLE_DISK_FULL)
        return 101;
    return code;
}

} // namespace platform
