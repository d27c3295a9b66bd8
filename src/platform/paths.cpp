/*
 * Splits and compares paths as text, without asking the file system. The part functions rest on
 * two searches, for the start of the file name and for its extension's dot, so they agree on where
 * a path divides. The style is passed in, so either platform's rules can be applied on both.
 */
#include "platform/paths.h"

namespace platform {

namespace {

bool IsSeparator(char c, PathStyle style)
{
    // With ':' as a separator, "C:prog.pas" splits into "C:" and "prog.pas".
    if (style == PathStyle::Windows)
        return c == '\\' || c == ':';
    return c == '/';
}

// Index just past the last separator: where the file-name part begins.
std::size_t FileNameStart(std::string_view path, PathStyle style)
{
    for (std::size_t i = path.size(); i > 0; --i)
        if (IsSeparator(path[i - 1], style))
            return i;
    return 0;
}

// Index of the extension's '.', or npos when the file-name part has none.
std::size_t ExtensionStart(std::string_view path, PathStyle style)
{
    const std::size_t dot = path.rfind('.');
    // A dot in a folder's name is no extension: in "/a.b/c" the last dot is at 2 but the name
    // starts at 5.
    if (dot == std::string_view::npos || dot < FileNameStart(path, style))
        return std::string_view::npos;
    return dot;
}

} // namespace

std::string FileNamePart(std::string_view path, PathStyle style)
{
    return std::string(path.substr(FileNameStart(path, style)));
}

std::string FolderPart(std::string_view path, PathStyle style)
{
    return std::string(path.substr(0, FileNameStart(path, style)));
}

std::string ExtensionPart(std::string_view path, PathStyle style)
{
    const std::size_t dot = ExtensionStart(path, style);
    return dot == std::string_view::npos ? std::string() : std::string(path.substr(dot));
}

std::string FileNameWithoutExtension(std::string_view path, PathStyle style)
{
    const std::size_t start = FileNameStart(path, style);
    const std::size_t dot = ExtensionStart(path, style);
    // The second argument is a length, hence dot - start. A name such as ".profile" is all
    // extension, which leaves an empty string.
    return std::string(path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start));
}

std::string ChangeExtension(std::string_view path, std::string_view extension, PathStyle style)
{
    // Without an extension the position is npos and substr keeps the whole path, so the new one is
    // appended. It must bring its own dot.
    std::string result(path.substr(0, ExtensionStart(path, style)));
    result += extension;
    return result;
}

bool EndsWithSeparator(std::string_view path, PathStyle style)
{
    return !path.empty() && IsSeparator(path.back(), style);
}

bool SameFileName(std::string_view a, std::string_view b, PathStyle style)
{
    if (style == PathStyle::Posix || a.size() != b.size())
        return a == b;
    // Only A to Z are folded; other bytes, those of UTF-8 letters included, must match exactly.
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i]))
            return false;
    return true;
}

bool IsAbsolutePath(std::string_view path, PathStyle style)
{
    if (style == PathStyle::Posix)
        return path.starts_with('/');
    return path.starts_with('\\') || path.starts_with('/') ||
           (path.size() > 2 && path[1] == ':' && (path[2] == '\\' || path[2] == '/'));
}

bool IsDeviceName(std::string_view path, PathStyle style)
{
    if (style == PathStyle::Posix)
        return false;
    std::string_view name = path.substr(FileNameStart(path, style));
    // Windows reads the name only up to its first dot, without the blanks before it.
    name = name.substr(0, name.find('.'));
    // Thus "nul .txt" is compared as "nul".
    while (!name.empty() && name.back() == ' ')
        name.remove_suffix(1);
    const auto same = [&](std::string_view device) { return SameFileName(name, device, PathStyle::Windows); };
    for (const char* device : {"CON", "PRN", "AUX", "NUL", "CONIN$", "CONOUT$"})
        if (same(device))
            return true;
    for (const char* port : {"COM", "LPT"}) {
        const std::string_view prefix = name.substr(0, 3);
        if (!SameFileName(prefix, port, PathStyle::Windows))
            continue;
        // One digit at most, so COM1 is a device and COM10 is not. The byte pairs below are the
        // superscripts 1, 2 and 3 in UTF-8, which Windows takes as port numbers too.
        const std::string_view number = name.substr(prefix.size());
        if ((number.size() == 1 && number[0] >= '0' && number[0] <= '9') ||
            number == "\xC2\xB9" || number == "\xC2\xB2" || number == "\xC2\xB3")
            return true;
    }
    return false;
}

} // namespace platform
