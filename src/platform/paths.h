#pragma once

#include <string>
#include <string_view>

namespace platform {

// Windows paths split at '\' and ':', POSIX paths at '/'.
enum class PathStyle { Windows, Posix };

// The style of the platform the program was built for.
PathStyle NativePathStyle();
char NativeSeparator();

// Everything after the last separator; the whole path when it has none.
std::string FileNamePart(std::string_view path, PathStyle style = NativePathStyle());
// Everything up to and including the last separator; empty when it has none.
std::string FolderPart(std::string_view path, PathStyle style = NativePathStyle());
// The file-name part from its last '.' on; empty when it has no '.'.
std::string ExtensionPart(std::string_view path, PathStyle style = NativePathStyle());
// The file-name part without its extension.
std::string FileNameWithoutExtension(std::string_view path, PathStyle style = NativePathStyle());
// Replaces the extension of the file-name part, or appends one when it has none.
std::string ChangeExtension(std::string_view path, std::string_view extension,
                            PathStyle style = NativePathStyle());
// True when both names name one file: Windows names ignore letter case.
bool SameFileName(std::string_view a, std::string_view b, PathStyle style = NativePathStyle());
// True when Windows takes the file name for a device (CON, NUL, AUX, PRN,
// COM0-9, LPT0-9, CONIN$, CONOUT$), in any case and with any extension: such
// a file can be neither created nor read, whatever folder names it. Never on
// POSIX.
bool IsDeviceName(std::string_view path, PathStyle style = NativePathStyle());
// True for a path from a root: "/x" on POSIX; "C:\x", "\x" or "\\server\x" on Windows.
bool IsAbsolutePath(std::string_view path, PathStyle style = NativePathStyle());
// A Windows drive's "C:" counts, as ':' separates there too.
bool EndsWithSeparator(std::string_view path, PathStyle style = NativePathStyle());

} // namespace platform
