#include "platform/errors.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace platform {

int LastOsErrorCode() { return static_cast<int>(GetLastError()); }

std::string SystemErrorText(int code, const std::string& insert)
{
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, static_cast<DWORD>(code), 0, reinterpret_cast<wchar_t*>(&text), 0,
                                        nullptr);
    // Filled here rather than by the system, which reads past a missing argument.
    std::string result = FillSystemInserts(Utf8FromWide(std::wstring_view(text ? text : L"", text ? length : 0)), insert);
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

bool IsWriteRefused(int code)
{
    return code == ERROR_ACCESS_DENIED || code == ERROR_WRITE_PROTECT || code == ERROR_NETWORK_ACCESS_DENIED;
}

} // namespace platform
