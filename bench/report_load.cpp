// "Kompletny raport kompilacji" on a large compile log, in a fresh process
// each run: time to the first painted screen and the memory it took, against
// the size of the file; how long the window went unanswered while it loaded
// and while it searched, against grep on the same file.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"
#include "platform/system.h"
#include "figures.h"

namespace {

// Writes one log, starts the probe on it as many times as runs says and prints the medians. Needs
// folder to end in a slash, since paths are joined by plain concatenation, and runs of at least 1,
// since the spread reads the smallest and largest values. The first failed run ends it with false.
bool MeasureOne(const ReportLog& kind, std::uint64_t logSize, const std::string& folder, int runs)
{
    // Must lie under the HOME given to the probe below, which looks for the log there.
    const std::string workDir = folder + "home/Programy_PAS/";
    std::filesystem::create_directories(workDir);
    std::filesystem::create_directories(folder + "runtime");
    // XDG_RUNTIME_DIR is meant to be open to its owner alone; Qt warns about wider permissions.
    std::filesystem::permissions(folder + "runtime", std::filesystem::perms::owner_all);
    const std::string log = workDir + "fpcdebug.txt";
    bench::WriteRepeated(log, kind.body, logSize, kind.tail);
    bench::WarmUp(log);
    const double mebibytes = double(std::filesystem::file_size(log)) / (1 << 20);
    std::printf("   %s, %.0f MiB:\n", kind.what, mebibytes);
    const std::map<std::string, std::string> environment = {
        {"QT_QPA_PLATFORM", "offscreen"}, {"HOME", folder + "home"}, {"XDG_RUNTIME_DIR", folder + "runtime"}};

    std::vector<double> shown, loaded, peak, resident, nextMessage, find, messagesOnly, loadWait, findWait, grep;
    double lines = 0;
    for (int run = 0; run < runs; ++run) {
        const bench::ProcessRun probe =
            bench::RunProcess({bench::OwnFolder() + "bench_report_load"}, folder, environment, true, 120000);
        // The probe exits with 3 when no first frame came and with 4 when a box came up.
        if (probe.status != 0) {
            std::printf("   the probe failed (status %d%s)\n", probe.status, probe.timedOut ? ", stopped" : "");
            return false;
        }
        shown.push_back(bench::Field(probe.output, "shown_ms"));
        loaded.push_back(bench::Field(probe.output, "loaded_ms"));
        // Growth over the state just before the report was opened, so the application's own
        // start-up memory is left out.
        peak.push_back(bench::Field(probe.output, "hwm_after_kib") - bench::Field(probe.output, "hwm_before_kib"));
        resident.push_back(bench::Field(probe.output, "rss_after_kib") - bench::Field(probe.output, "rss_before_kib"));
        lines = bench::Field(probe.output, "lines");
        nextMessage.push_back(bench::Field(probe.output, "next_message_ms"));
        find.push_back(bench::Field(probe.output, "find_ms"));
        messagesOnly.push_back(bench::Field(probe.output, "messages_only_ms"));
        loadWait.push_back(bench::Field(probe.output, "load_wait_ms"));
        findWait.push_back(bench::Field(probe.output, "find_wait_ms"));
        // Nothing matches, so -m1 and -q cannot stop grep early and it reads the whole log, as the
        // probe's search does. Its exit status, 1 for no match, is not looked at.
        grep.push_back(bench::Ms(bench::RunProcess({platform::FindOnPath("grep"), "-F", "-i", "-m1", "-q", "nowhere in the log", log}, folder).elapsedNs));
    }
    // Peaks come in KiB. A 50 MiB log shown after 25 ms prints as 2000 MiB/s, and a growth of 100
    // MiB as 2.00 x the file.
    const double time = bench::Median(shown), peakMiB = bench::Median(peak) / 1024;
    std::printf("   first screen %.1f ms (%.0f MiB/s; loaded after %.1f ms)   peak memory +%.1f MiB = %.2f x the file   "
                "kept +%.1f MiB   %.0f lines\n",
                time, mebibytes / time * 1000, bench::Median(loaded), peakMiB, peakMiB / mebibytes,
                bench::Median(resident) / 1024, lines);
    std::printf("   then F8 from the top %.2f ms, a search that finds nothing %.1f ms (grep -F -i -m1 %.1f ms: %.2f x), "
                "\"Tylko komunikaty\" %.2f ms\n",
                bench::Median(nextMessage), bench::Median(find), bench::Median(grep),
                bench::Median(find) / bench::Median(grep), bench::Median(messagesOnly));
    // Cuts rather than rounds: 12.345678 becomes 12.345 and 1234.567890 becomes 1234.5.
    const auto spread = [](const std::vector<double>& values) {
        return std::to_string(*std::min_element(values.begin(), values.end())).substr(0, 6) + " / " +
               std::to_string(bench::Median(values)).substr(0, 6) + " / " +
               std::to_string(*std::max_element(values.begin(), values.end())).substr(0, 6);
    };
    std::printf("   longest the window went unanswered: loading %s ms, searching %s ms (min / median / max)\n",
                spread(loadWait).c_str(), spread(findWait).c_str());
    std::filesystem::remove(log);
    return true;
}

} // namespace

bool MeasureReportLoad(const RealLogs& logs, const std::string& folder, int runs)
{
    std::printf("4. Report window: \"Kompletny raport kompilacji\" on a large compile log, to its first painted "
                "screen (offscreen, fresh process, median of %d runs)\n", runs);
    bool ok = true;
    // Sizes are in MiB and shifted to bytes: 50 becomes 52428800. MeasureOne stands before the &&
    // so that after a failure the remaining logs are still measured and only the result turns
    // false.
    for (const std::uint64_t size : SizesFromEnvironment("REPORT_SIZES", "1 50 128 500")) {
        for (const ReportLog& kind : ReportLogKinds(logs))
            ok = MeasureOne(kind, size << 20, folder, runs) && ok;
    }
    return ok;
}
