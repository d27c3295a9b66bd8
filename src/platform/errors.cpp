/*
 * Builds the texts of the two error classes, whose constructors format the message once and keep
 * the number beside it for code(). An OsError's text takes the system's wording from
 * SystemErrorText, while InOutError uses the fixed texts here.
 */
#include "platform/errors.h"

namespace platform {

InOutError::InOutError(int code) : std::runtime_error(InOutErrorMessage(code)), code_(code) {}

OsError::OsError(int code, const std::string& insert)
    : std::runtime_error(OsErrorMessage(code, insert)), code_(code)
{
}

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
    default: return "I/O error " + std::to_string(code);
    }
}

std::string OsErrorMessage(int code, const std::string& insert)
{
    if (code == 0)
        return "A call to an OS function failed";
    return "System Error.  Code: " + std::to_string(code) + ".\r\n" + SystemErrorText(code, insert);
}

std::string FillSystemInserts(const std::string& text, const std::string& insert)
{
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    std::string result;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '%' || i + 1 == text.size()) {
            result += text[i];
            continue;
        }
        if (text[i + 1] == '%') {
            result += '%';
            ++i;
            continue;
        }
        // "%0" and a '%' before a letter are no inserts: the '%' is copied and the next round
        // copies what follows.
        if (!isDigit(text[i + 1]) || text[i + 1] == '0') {
            result += text[i];
            continue;
        }
        // At most two digits belong to the number, so "%12" is insert 12, not insert 1 followed by
        // a 2.
        std::size_t end = i + 1;
        while (end < text.size() && isDigit(text[end]) && end < i + 3)
            ++end;
        const bool first = text.compare(i + 1, end - i - 1, "1") == 0;
        if (end < text.size() && text[end] == '!') {
            const std::size_t close = text.find('!', end + 1);
            // A format without its closing '!' swallows the rest of the text.
            end = close == std::string::npos ? text.size() : close + 1;
        }
        if (first && !insert.empty()) {
            result += insert;
        } else {
            while (!result.empty() && result.back() == ' ')
                result.pop_back();
        }
        // The loop's ++i then lands on end, the first character after the insert.
        i = end - 1;
    }
    return result;
}

} // namespace platform
