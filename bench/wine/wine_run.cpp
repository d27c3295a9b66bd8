/*
 * Finds Wine's own programs, translates paths and clock readings between the host and Wine, and
 * makes the prefix a benchmark runs in. BootPrefix fills the environment map before it boots with
 * it, so later programs started with that same map land in the same prefix.
 */
#include "wine_run.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <stdexcept>

#include "bench_support.h"

namespace bench {

std::string WineLoader()
{
    return std::filesystem::exists("/usr/lib/wine/wine64") ? "/usr/lib/wine/wine64" : "wine64";
}

std::string WineServer()
{
    return std::filesystem::exists("/usr/lib/wine/wineserver64") ? "/usr/lib/wine/wineserver64" : "wineserver";
}

std::string HostPath(const std::string& path)
{
    // The path has to be absolute: "/tmp/a" becomes "Z:\tmp\a", while "a" would give "Z:a", which
    // Windows reads against the drive's current folder.
    std::string windows = "Z:" + path;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
}

std::int64_t RawClockOffsetNs()
{
    timespec raw;
    // The two clocks drift apart while NTP slews one of them, so the offset holds only near the
    // moment it is taken.
    const std::int64_t monotonic = NowNs();
    clock_gettime(CLOCK_MONOTONIC_RAW, &raw);
    return monotonic - (std::int64_t(raw.tv_sec) * 1000000000 + raw.tv_nsec);
}

std::string BootPrefix(const std::string& display, const std::string& folder,
                       std::map<std::string, std::string>& environment)
{
    environment = {{"DISPLAY", display},
                   {"WINEPREFIX", folder + "prefix"},
                   {"WINEARCH", "win64"},
                   {"WINEDEBUG", "-all"},
                   {"WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d"},
                   {"LC_ALL", "C.UTF-8"}};
    const ProcessRun boot = RunProcess({WineLoader(), "wineboot", "--init"}, folder, environment, false, 120000);
    if (boot.status != 0)
        throw std::runtime_error("wineboot failed in " + folder + "prefix");
    std::string workDir;
    for (const auto& entry : std::filesystem::directory_iterator(folder + "prefix/drive_c/users"))
        if (entry.path().filename() != "Public")
            workDir = entry.path().string() + "/Programy_PAS/";
    if (workDir.empty())
        throw std::runtime_error("the Wine prefix has no user's folder");
    std::filesystem::create_directories(workDir);
    return workDir;
}

} // namespace bench
