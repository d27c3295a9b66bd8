// The compile-log check over a large log whose "Fatal" line stands at its
// end, against grep looking for the same word in the same file.
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench_support.h"
#include "commands/compile.h"
#include "commands/compile_log.h"
#include "figures.h"
#include "globals/GlobalVar.h"
#include "platform/system.h"
#include "platform/text_file.h"
#include "timed_boxes.h"

namespace {

constexpr std::uint64_t LogSize = 100ull << 20;

// Counts lines and does nothing else with them, so its time shows what plain reading costs within
// the check.
std::size_t ReadAllLines(const std::string& path)
{
    platform::TextReader reader(platform::TextReader::CtrlZ::EndsLineText);
    reader.Open(path);
    std::size_t lines = 0;
    for (std::string line; reader.ReadLine(line);)
        ++lines;
    reader.Close();
    return lines;
}

} // namespace

// Each round times the check, the bare reader and grep in turn on one file, so a slow spell of the
// machine tends to touch all three. A failed check or grep returns false before any median is
// printed.
bool MeasureLogScan(const RealLogs& logs, const std::string& folder, int runs)
{
    const std::string grep = platform::FindOnPath("grep");
    // The check takes no path, so WorkDir has to be set before it runs. The name is appended
    // without a separator, so folder must end in a slash.
    WorkDir = folder;
    const std::string path = folder + CompileLogName;
    bench::WriteRepeated(path, logs.success, LogSize, logs.fatalEnd);
    const double mebibytes = double(std::filesystem::file_size(path)) / (1 << 20);
    std::printf("2. Log scan: the compile-log check over a %.0f MiB log (a real fpc log repeated, its \"Fatal\" "
                "lines at the end), against `grep -F -m1 Fatal` (median of %d runs)\n", mebibytes, runs);
    bench::WarmUp(path);

    TimedBoxes boxes;
    std::vector<double> durvan, reader, grepped;
    for (int run = 0; run < runs; ++run) {
        boxes.Reset();
        std::int64_t start = bench::NowNs();
        const int outcome = CheckCompileLog(CompilerRun::Ended);
        durvan.push_back(bench::Ms(bench::NowNs() - start));
        // The clock has already stopped, so this test adds nothing to the figure. The reset above
        // makes the box count that of this round alone.
        if (outcome != OutcomePosition || boxes.boxes.size() != 1) {
            std::printf("   the check gave the outcome %d instead of a position\n", outcome);
            return false;
        }

        start = bench::NowNs();
        ReadAllLines(path);
        reader.push_back(bench::Ms(bench::NowNs() - start));

        // With -m1 grep stops at its first match, but that stands at the end, so it still goes
        // through nearly the whole file.
        const bench::ProcessRun found = bench::RunProcess({grep, "-F", "-m1", "Fatal", path}, folder);
        if (found.status != 0) {
            std::printf("   grep did not find \"Fatal\" (status %d)\n", found.status);
            return false;
        }
        grepped.push_back(bench::Ms(found.elapsedNs));
    }
    const double check = bench::Median(durvan), reference = bench::Median(grepped);
    // For example, 100 MiB checked in 250 ms is 100 / 250 * 1000 = 400 MiB/s; against 50 ms for
    // grep the ratio is 5.0.
    std::printf("   Durvan %7.1f ms (%.0f MiB/s)   grep %6.1f ms (%.0f MiB/s)   ratio %.1f   "
                "of it the line reader alone: %.1f ms\n",
                check, mebibytes / check * 1000, reference, mebibytes / reference * 1000, check / reference,
                bench::Median(reader));
    std::filesystem::remove(path);
    return true;
}
