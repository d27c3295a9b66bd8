#pragma once

#include <string>
#include <vector>

#include <windows.h>

namespace platform {

// CreateProcessW with a command line quoted so that CommandLineToArgvW gives
// back exactly these arguments. A refusal raises OsError.
PROCESS_INFORMATION CreateProcessWith(const std::string& program, const std::vector<std::string>& arguments,
                                      const std::string& workDir, DWORD flags);

} // namespace platform
