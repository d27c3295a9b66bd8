// Whether Durvan answers while the report loads and searches, as a window
// manager asks it: on a real X display with a window manager (an Xvfb and
// openbox of its own, or DURVAN_BENCH_DISPLAY), a _NET_WM_PING goes to the
// main window every 5 ms from outside while a fresh process (the report probe,
// the program's own windows shown on that display) opens "Kompletny raport
// kompilacji" on a large log and then searches it for a text it does not hold.
// Printed: the longest unanswered ping during the load and during the search,
// min / median / max over the rounds, beside the probe's own longest wait of a
// zero timer (the in-process figure of the offscreen benchmark).
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench_support.h"
#include "display/chosen_display.h"
#include "display/ping_watch.h"
#include "figures.h"
#include "platform/system.h"

namespace {

constexpr int PingIntervalMs = 5;

std::string Spread(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    char text[64];
    std::snprintf(text, sizeof text, "%5.1f / %5.1f / %5.1f ms", values.front(), bench::Median(values),
                  values.back());
    return text;
}

struct Answers {
    std::vector<double> load, find, loadInside, findInside;
};

bool MeasureOne(const std::string& display, const ReportLog& kind, std::uint64_t mebibytes,
                const std::string& folder, int rounds)
{
    const std::string workDir = folder + "home/Programy_PAS/";
    std::filesystem::create_directories(workDir);
    std::filesystem::create_directories(folder + "runtime");
    std::filesystem::permissions(folder + "runtime", std::filesystem::perms::owner_all);
    const std::string log = workDir + "fpcdebug.txt";
    bench::WriteRepeated(log, kind.body, mebibytes << 20, kind.tail);
    bench::WarmUp(log);
    const std::string gate = folder + "gate";
    const std::map<std::string, std::string> environment = {{"DISPLAY", display},
                                                            {"QT_QPA_PLATFORM", "xcb"},
                                                            {"HOME", folder + "home"},
                                                            {"XDG_RUNTIME_DIR", folder + "runtime"},
                                                            {"DURVAN_BENCH_GATE", gate}};
    Answers answers;
    for (int round = 0; round < rounds; ++round) {
        std::filesystem::remove(gate);
        bench::PingWatch watch(display, "Durvan", PingIntervalMs, gate);
        const bench::ProcessRun probe =
            bench::RunProcess({bench::OwnFolder() + "bench_report_load"}, folder, environment, true, 180000);
        const std::vector<bench::PingWatch::Ping> pings = watch.Stop();
        if (probe.status != 0) {
            std::printf("   %s, %llu MiB: the probe failed (status %d%s)\n", kind.what,
                        static_cast<unsigned long long>(mebibytes), probe.status, probe.timedOut ? ", stopped" : "");
            return false;
        }
        const auto at = [&](const char* key) { return static_cast<std::int64_t>(bench::Field(probe.output, key)); };
        answers.load.push_back(bench::LongestUnansweredMs(pings, at("load_start_ns"), at("load_end_ns")));
        answers.find.push_back(bench::LongestUnansweredMs(pings, at("find_start_ns"), at("find_end_ns")));
        answers.loadInside.push_back(bench::Field(probe.output, "load_wait_ms"));
        answers.findInside.push_back(bench::Field(probe.output, "find_wait_ms"));
    }
    std::printf("   %-18s %4llu MiB   loading %s (zero timer %s)   searching %s (zero timer %s)\n", kind.what,
                static_cast<unsigned long long>(mebibytes), Spread(answers.load).c_str(),
                Spread(answers.loadInside).c_str(), Spread(answers.find).c_str(), Spread(answers.findInside).c_str());
    std::filesystem::remove(log);
    return true;
}

} // namespace

int main()
{
    const int rounds = bench::RunsFromEnvironment("PING_RUNS", 3);
    try {
        const std::string compiler = platform::FindOnPath("fpc");
        if (compiler.empty())
            throw std::runtime_error("fpc is not on PATH");
        std::optional<XSession> ownSession;
        const std::string display = bench::ChosenDisplay(ownSession);
        bench::Scratch scratch("durvan-ping-bench");
        std::filesystem::create_directories(scratch.path() + "logs");
        const RealLogs logs = MakeRealLogs(compiler, scratch.path() + "logs/");
        std::printf("5. Report window on a real display %s%s: the longest a _NET_WM_PING to the main window (one every "
                    "%d ms, from another client) went unanswered while the log loaded and while a search went "
                    "through it; min / median / max of %d rounds, a fresh process each\n",
                    display.c_str(), ownSession ? " (Xvfb and openbox of its own)" : "", PingIntervalMs, rounds);
        bool ok = true;
        for (const std::uint64_t size : SizesFromEnvironment("PING_SIZES", "1 50"))
            for (const ReportLog& kind : ReportLogKinds(logs))
                ok = MeasureOne(display, kind, size, scratch.path(), rounds) && ok;
        return ok ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "durvan_ping_bench: %s\n", error.what());
        return 1;
    }
}
