// Durvan's benchmarks: each figure is measured against its reference in the
// same run and printed as a ratio. Arguments pick figures (compile, scan,
// startup, report); none runs them all. DURVAN_BENCH_RUNS and the like set
// the number of runs.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <set>
#include <string>

#include "bench_support.h"
#include "figures.h"
#include "platform/system.h"
#include "toolkit/qt/application.h"

int main(int argc, char** argv)
{
    std::set<std::string> chosen(argv + 1, argv + argc);
    const auto wanted = [&](const char* figure) { return chosen.empty() || chosen.contains(figure); };

    bench::Scratch scratch("durvan-bench");
    // The compile command's wait runs in the application's event loop, as in Durvan.
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    std::filesystem::create_directories(scratch.path() + "runtime");
    std::filesystem::permissions(scratch.path() + "runtime", std::filesystem::perms::owner_all);
    setenv("XDG_RUNTIME_DIR", (scratch.path() + "runtime").c_str(), 1);
    int qtArgc = 1;
    DurvanApplication app(qtArgc, argv);

    const std::string compiler = platform::FindOnPath("fpc");
    if (compiler.empty()) {
        std::fprintf(stderr, "durvan_bench: fpc is not on PATH\n");
        return 2;
    }
    bool ok = true;
    try {
        const auto folder = [&](const char* name) {
            const std::string path = scratch.path() + name + "/";
            std::filesystem::create_directories(path);
            return path;
        };
        const RealLogs logs = MakeRealLogs(compiler, folder("logs"));
        std::printf("Durvan benchmarks: each figure against its reference, measured in this run; ratio = "
                    "Durvan / reference\n");
        if (wanted("compile"))
            ok = MeasureCompileRoundTrip(compiler, folder("compile"), bench::RunsFromEnvironment("COMPILE_RUNS", 21)) && ok;
        if (wanted("scan"))
            ok = MeasureLogScan(logs, folder("scan"), bench::RunsFromEnvironment("SCAN_RUNS", 5)) && ok;
        if (wanted("startup"))
            ok = MeasureStartUp(folder("startup"), bench::RunsFromEnvironment("STARTUP_RUNS", 15)) && ok;
        if (wanted("report"))
            ok = MeasureReportLoad(logs, folder("report"), bench::RunsFromEnvironment("REPORT_RUNS", 5)) && ok;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "durvan_bench: %s\n", error.what());
        return 1;
    }
    return ok ? 0 : 1;
}
