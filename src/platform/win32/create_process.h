#pragma once

#include <optional>
#include <string>
#include <vector>

#include <windows.h>

namespace platform {

// True for a file that CreateProcess hands to cmd.exe (.bat, .cmd, as Windows
// reads the name: trailing dots and blanks dropped, any letter case).
bool IsBatchFile(const std::string& program);

// The command line that has cmd.exe run a batch file with exactly these
// arguments, none of their characters read as cmd.exe's own (& | < > ^ % !);
// nothing when one cannot be passed so (a line end, a NUL, a quote, a name
// cmd.exe cannot quote).
std::optional<std::string> BatchCommandLine(const std::string& batchFile, const std::vector<std::string>& arguments);

// CreateProcessW with a command line quoted so that CommandLineToArgvW gives
// back exactly these arguments; a batch file through cmd.exe, quoted for it.
// A refusal raises OsError, ERROR_BAD_ARGUMENTS for a batch file's arguments
// that cannot be passed safely.
PROCESS_INFORMATION CreateProcessWith(const std::string& program, const std::vector<std::string>& arguments,
                                      const std::string& workDir, DWORD flags);

} // namespace platform
