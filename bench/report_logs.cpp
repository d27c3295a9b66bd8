#include <cstdlib>
#include <sstream>

#include "figures.h"

std::vector<ReportLog> ReportLogKinds(const RealLogs& logs)
{
    // Lines of 1 MiB: each cut into rows, found by the library search rather than word by word.
    return {{"typical fpc lines", logs.success, logs.fatalEnd},
            {"empty lines", "\n", logs.fatalEnd},
            {"lines of 1 MiB", std::string((1 << 20) - 1, 'x') + "\n", logs.fatalEnd}};
}

std::vector<std::uint64_t> SizesFromEnvironment(const char* name, const char* fallback)
{
    const char* named = std::getenv((std::string("DURVAN_BENCH_") + name).c_str());
    std::istringstream sizes(named && *named ? named : fallback);
    std::vector<std::uint64_t> mebibytes;
    for (std::uint64_t size; sizes >> size;)
        mebibytes.push_back(size);
    return mebibytes;
}
