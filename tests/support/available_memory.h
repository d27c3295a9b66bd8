#pragma once

#include <fstream>
#include <string>

// The memory the kernel could give now, page cache included (MemAvailable).
// sysconf's _SC_AVPHYS_PAGES counts only unused pages, which on a machine that
// has just built the tests is a small part of what can be had.
inline long long AvailableMemoryBytes()
{
    std::ifstream info("/proc/meminfo");
    std::string name;
    long long kibibytes = 0;
    std::string unit;
    while (info >> name >> kibibytes >> unit)
        if (name == "MemAvailable:")
            return kibibytes * 1024;
    return 0;
}
