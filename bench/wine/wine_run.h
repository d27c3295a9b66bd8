#pragma once

#include <cstdint>
#include <map>
#include <string>

namespace bench {

// Debian's wine64 keeps its loader and server out of PATH.
std::string WineLoader();
std::string WineServer();
// Wine's drive Z: is the host's root.
std::string HostPath(const std::string& path);
// Wine's performance counter runs on CLOCK_MONOTONIC_RAW, the benchmark's
// clock (bench::NowNs) on CLOCK_MONOTONIC: what to add to the one for the other.
std::int64_t RawClockOffsetNs();

// A fresh 64-bit prefix in folder + "prefix", booted on the display under
// C.UTF-8; its environment for every program run in it. Returns the user's
// Programy_PAS folder in it (made), with a separator at the end.
std::string BootPrefix(const std::string& display, const std::string& folder,
                       std::map<std::string, std::string>& environment);

} // namespace bench
