// Whether Durvan answers while the report loads and searches, as a window
// manager asks it: on a real X display with a window manager (an Xvfb and
// openbox of its own, or DURVAN_BENCH_DISPLAY), a _NET_WM_PING goes to the
// main window every 5 ms from outside while a fresh process (the report probe,
// the program's own windows shown on that display) opens "Kompletny raport
// kompilacji" on a large log and then searches it for a text it does not hold.
// Printed: the longest unanswered ping during the load and during the search,
// min / median / max over the rounds, beside the probe's own longest wait of a
// zero timer (the in-process figure of the offscreen benchmark).
//   durvan_ping_bench                         the Qt program
//   durvan_ping_bench wine <report_ping.exe>  Durvan.exe's windows under Wine
//                                             (winex11 answers the ping from the
//                                             window's thread, when it takes its
//                                             X events with its messages)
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
#include "wine/wine_run.h"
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

// One round: the probe started, pinged while it runs; its output names the
// moments of its load and search.
struct Round {
    std::vector<bench::PingWatch::Ping> pings;
    std::string marks;
    std::int64_t clockOffsetNs = 0;  // added to the probe's moments
};

void PrintAnswers(const ReportLog& kind, std::uint64_t mebibytes, const Answers& answers)
{
    std::printf("   %-18s %4llu MiB   loading %s", kind.what, static_cast<unsigned long long>(mebibytes),
                Spread(answers.load).c_str());
    if (!answers.loadInside.empty())
        std::printf(" (zero timer %s)", Spread(answers.loadInside).c_str());
    std::printf("   searching %s", Spread(answers.find).c_str());
    if (!answers.findInside.empty())
        std::printf(" (zero timer %s)", Spread(answers.findInside).c_str());
    std::printf("\n");
}

void AddRound(const Round& round, Answers& answers)
{
    const auto at = [&](const char* key) {
        return static_cast<std::int64_t>(bench::Field(round.marks, key)) + round.clockOffsetNs;
    };
    answers.load.push_back(bench::LongestUnansweredMs(round.pings, at("load_start_ns"), at("load_end_ns")));
    answers.find.push_back(bench::LongestUnansweredMs(round.pings, at("find_start_ns"), at("find_end_ns")));
}

// Durvan.exe's windows under Wine, in a prefix of their own booted on the display.
class WineRounds {
public:
    WineRounds(const std::string& display, const std::string& folder, const std::string& probe)
        : display_(display), folder_(folder)
    {
        std::filesystem::create_directories(folder);
        workDir_ = bench::BootPrefix(display, folder, environment_);
        programFolder_ = folder + "program/";
        std::filesystem::create_directories(programFolder_);
        std::filesystem::copy_file(probe, programFolder_ + "report_ping.exe");
        // Its server stays up between the rounds, so that no round pays for Wine's own start.
        serverPid_ = bench::StartProcess({bench::WineServer(), "-f", "-p"}, folder, environment_);
    }
    ~WineRounds()
    {
        bench::RunProcess({bench::WineServer(), "-k"}, folder_, environment_);
        bench::EndProcess(serverPid_, 10000);
    }
    WineRounds(const WineRounds&) = delete;
    WineRounds& operator=(const WineRounds&) = delete;

    std::string LogPath() const { return workDir_ + "fpcdebug.txt"; }

    std::optional<Round> Run()
    {
        const std::string gate = folder_ + "gate", marks = folder_ + "marks.txt";
        std::filesystem::remove(gate);
        std::filesystem::remove(marks);
        bench::PingWatch watch(display_, "Durvan", PingIntervalMs, gate);
        const bench::ProcessRun probe =
            bench::RunProcess({bench::WineLoader(), programFolder_ + "report_ping.exe", bench::HostPath(gate),
                               bench::HostPath(marks)},
                              programFolder_, environment_, false, 180000);
        Round round{watch.Stop(), std::filesystem::exists(marks) ? bench::ReadWholeFile(marks) : "",
                    bench::RawClockOffsetNs()};
        if (probe.status != 0 || round.marks.empty()) {
            std::printf("   report_ping.exe failed (status %d%s)\n", probe.status, probe.timedOut ? ", stopped" : "");
            return std::nullopt;
        }
        return round;
    }

private:
    std::string display_, folder_, workDir_, programFolder_;
    std::map<std::string, std::string> environment_;
    int serverPid_ = -1;
};

bool MeasureOneUnderWine(WineRounds& wine, const ReportLog& kind, std::uint64_t mebibytes, int rounds)
{
    bench::WriteRepeated(wine.LogPath(), kind.body, mebibytes << 20, kind.tail);
    bench::WarmUp(wine.LogPath());
    Answers answers;
    for (int i = 0; i < rounds; ++i) {
        const std::optional<Round> round = wine.Run();
        if (!round)
            return false;
        AddRound(*round, answers);
    }
    PrintAnswers(kind, mebibytes, answers);
    std::filesystem::remove(wine.LogPath());
    return true;
}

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
        AddRound({pings, probe.output, 0}, answers);
        answers.loadInside.push_back(bench::Field(probe.output, "load_wait_ms"));
        answers.findInside.push_back(bench::Field(probe.output, "find_wait_ms"));
    }
    PrintAnswers(kind, mebibytes, answers);
    std::filesystem::remove(log);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    const bool underWine = argc == 3 && std::string(argv[1]) == "wine";
    if (argc != 1 && !underWine) {
        std::fprintf(stderr, "usage: %s [wine <report_ping.exe>]\n", argv[0]);
        return 2;
    }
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
        std::optional<WineRounds> wine;
        if (underWine)
            wine.emplace(display, scratch.path() + "wine/", argv[2]);
        std::printf("%s on a real display %s%s: the longest a _NET_WM_PING to the main window (one every "
                    "%d ms, from another client) went unanswered while the log loaded and while a search went "
                    "through it; min / median / max of %d rounds, a fresh process each\n",
                    underWine ? "Durvan.exe's report window under Wine" : "5. Report window", display.c_str(),
                    ownSession ? " (Xvfb and openbox of its own)" : "", PingIntervalMs, rounds);
        bool ok = true;
        for (const std::uint64_t size : SizesFromEnvironment("PING_SIZES", "1 50"))
            for (const ReportLog& kind : ReportLogKinds(logs))
                ok = (wine ? MeasureOneUnderWine(*wine, kind, size, rounds)
                           : MeasureOne(display, kind, size, scratch.path(), rounds)) && ok;
        return ok ? 0 : 1;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "durvan_ping_bench: %s\n", error.what());
        return 1;
    }
}
