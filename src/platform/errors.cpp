/*
 * Turns error codes into message texts and into exceptions that carry both: what() gives the text,
 * code() the number.
 */
#include "platform/errors.h"

namespace platform {

InOutError::InOutError(int code) : std::runtime_error(InOutErrorMessage(code)), code_(code) {}

OsError::OsError(int code) : std::runtime_error(OsErrorMessage(code)), code_(code) {}

std::string InOutErrorMessage(int code)
{
    switch (code) {
    case 2: return "File not found";
    case 3: return "Invalid filename";
    case 4: return "Too many open files";
    case 5: return "File access denied";
    case 100: return "Read beyond end of file";
    case 101: return "Disk full";
    case 106: return "Invalid numeric input";
    // A code without its own text still shows its number: FileNotOpenCode gives "I/O error 103".
    default: return "I/O error " + std::to_string(code);
    }
}

std::string OsErrorMessage(int code)
{
    // Zero names no system error, so no system text is looked up.
    if (code == 0)
        return "A call to an OS function failed";
    return "System Error.  Code: " + std::to_string(code) + ".\r\n" + SystemErrorText(code);
}

} // namespace platform
