#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <unistd.h>

// Qt wants a runtime folder of the user's own; where the session has none
// (CI, a plain shell) every test binary uses the same private one.
inline void UsePrivateRuntimeFolder()
{
    if (std::getenv("XDG_RUNTIME_DIR"))
        return;
    const auto runtime = std::filesystem::temp_directory_path() / ("durvan-runtime-" + std::to_string(getuid()));
    std::filesystem::create_directories(runtime);
    std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
}
