#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

// The lines as a plain split finds them, byte by byte, to hold the report's
// line index against. CR LF, a lone CR and a lone LF end a line; the end at
// the very end starts no further line. In UTF-8 text a byte-order mark
// belongs to no line.
inline std::vector<std::string_view> PlainLines(std::string_view bytes, bool utf8 = false)
{
    std::vector<std::string_view> lines;
    std::size_t at = utf8 && bytes.starts_with("\xEF\xBB\xBF") ? 3 : 0;
    while (at < bytes.size()) {
        std::size_t end = at;
        while (end < bytes.size() && bytes[end] != '\n' && bytes[end] != '\r')
            ++end;
        lines.push_back(bytes.substr(at, end - at));
        at = end + (end + 1 < bytes.size() && bytes[end] == '\r' && bytes[end + 1] == '\n' ? 2 : 1);
    }
    return lines;
}
