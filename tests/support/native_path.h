#pragma once

#include <string>
#include <string_view>

#include "platform/paths.h"

// Tables of paths are written in POSIX style; this is the same path as the
// platform under test writes it: on Windows "/a/b" becomes "C:\a\b".
inline std::string NativePath(std::string_view posixPath)
{
    if (platform::NativePathStyle() == platform::PathStyle::Posix)
        return std::string(posixPath);
    std::string path = posixPath.starts_with('/') ? "C:" : "";
    for (const char c : posixPath)
        path += c == '/' ? '\\' : c;
    return path;
}

// A program's file name as the platform needs it: ".exe" added on Windows.
inline std::string NativeExecutableName(const std::string& name)
{
    return platform::NativePathStyle() == platform::PathStyle::Windows ? name + ".exe" : name;
}

// The environment variable that names the user's profile folder.
inline const char* ProfileVariable()
{
    return platform::NativePathStyle() == platform::PathStyle::Windows ? "USERPROFILE" : "HOME";
}
