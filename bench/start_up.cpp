// Process start to the first painted main window, offscreen, a fresh process
// each run: Durvan's start-up steps against a Qt program with one empty
// window, and with the same window holding one line of text.
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "bench_support.h"
#include "figures.h"

namespace {

struct Probe {
    const char* name;
    const char* program;
    const char* variant;  // its second argument
    std::vector<double> firstFrame = {}, peakKiB = {};
    // Durvan's steps: when main() began, the application object, the windows
    // and the working folder were ready.
    std::vector<double> main = {}, application = {}, forms = {}, prepared = {};
};

bool RunProbe(Probe& probe, const std::string& folder, const std::map<std::string, std::string>& environment)
{
    const std::string program = bench::OwnFolder() + probe.program;
    const std::string started = std::to_string(bench::NowNs());
    const bench::ProcessRun run = bench::RunProcess({program, started, probe.variant}, folder, environment, true, 30000);
    if (run.status != 0) {
        std::printf("   %s failed (status %d%s)\n", probe.program, run.status, run.timedOut ? ", stopped" : "");
        return false;
    }
    probe.firstFrame.push_back(bench::Field(run.output, "first_frame_ms"));
    probe.peakKiB.push_back(bench::Field(run.output, "hwm_kib"));
    if (run.output.find("main_ms=") != std::string::npos) {
        probe.main.push_back(bench::Field(run.output, "main_ms"));
        probe.application.push_back(bench::Field(run.output, "application_ms"));
        probe.forms.push_back(bench::Field(run.output, "forms_ms"));
        probe.prepared.push_back(bench::Field(run.output, "prepared_ms"));
    }
    return true;
}

} // namespace

bool MeasureStartUp(const std::string& folder, int runs)
{
    std::printf("3. Start-up: process start to the first painted main window (offscreen, fresh process), against "
                "a Qt Widgets program showing one empty window (median of %d runs)\n", runs);
    // Start-up creates Programy_PAS in the profile folder: a scratch one here.
    std::filesystem::create_directories(folder + "home");
    std::filesystem::create_directories(folder + "runtime");
    std::filesystem::permissions(folder + "runtime", std::filesystem::perms::owner_all);
    const std::map<std::string, std::string> environment = {
        {"QT_QPA_PLATFORM", "offscreen"}, {"HOME", folder + "home"}, {"XDG_RUNTIME_DIR", folder + "runtime"}};

    std::vector<Probe> probes = {{"Durvan", "bench_startup_durvan", ""},
                                 {"empty window", "bench_startup_minimal", ""},
                                 {"same window, one line of text", "bench_startup_minimal", "label"}};
    // One unmeasured round, then the probes in turn, each first as often as the others.
    for (Probe& probe : probes)
        if (!RunProbe(probe, folder, environment))
            return false;
    for (Probe& probe : probes)
        probe = {probe.name, probe.program, probe.variant};
    for (int run = 0; run < runs; ++run)
        for (std::size_t k = 0; k < probes.size(); ++k)
            if (!RunProbe(probes[(k + run) % probes.size()], folder, environment))
                return false;

    const double ours = bench::Median(probes[0].firstFrame);
    for (const Probe& probe : probes) {
        const double time = bench::Median(probe.firstFrame);
        std::printf("   %-30s %6.1f ms (peak RSS %4.1f MiB)", probe.name, time, bench::Median(probe.peakKiB) / 1024);
        if (&probe != &probes[0])
            std::printf("   ratio %.2f (%+.1f ms)", ours / time, ours - time);
        std::printf("\n");
    }
    const Probe& durvan = probes[0];
    std::printf("   Durvan's steps, from process start: main() %.1f ms, application object %.1f ms, "
                "four windows %.1f ms, working folder and status bar %.1f ms, first frame %.1f ms\n",
                bench::Median(durvan.main), bench::Median(durvan.application), bench::Median(durvan.forms),
                bench::Median(durvan.prepared), ours);
    return true;
}
