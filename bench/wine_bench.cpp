// Durvan.exe under Wine on a real X display with a window manager: the start
// of the program to the first painting of its main window, against a plain
// Win32 window of the same shape with the same icons and manifest. Both run in
// one Wine prefix whose server stays up between the runs, so neither pays for
// starting Wine's own services; the rounds take their parts in turn.
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <csignal>
#include <unistd.h>

#include "bench_support.h"
#include "display/chosen_display.h"
#include "display/spread.h"
#include "display/window_watch.h"
#include "support/x/x_session.h"

namespace {

constexpr int WindowLimitMs = 20000;
constexpr int StartsPerRound = 3;
constexpr const char* MainTitle = "Durvan";

std::string FirstExisting(const std::vector<std::string>& candidates)
{
    for (const std::string& candidate : candidates)
        if (access(candidate.c_str(), X_OK) == 0)
            return candidate;
    throw std::runtime_error("Wine is not installed (no " + candidates.front() + ")");
}

// The Windows build: Durvan.exe and the reference window beside it.
std::string WindowsBuild()
{
    const char* given = std::getenv("DURVAN_BENCH_WINDOWS_BUILD");
    if (!given || !*given)
        throw std::runtime_error("DURVAN_BENCH_WINDOWS_BUILD names no Windows build (bench/run.sh makes one)");
    return std::string(given) + "/";
}

// Another Durvan.exe measured in the same rounds, or empty.
std::string ComparedProgram()
{
    const char* other = std::getenv("DURVAN_BENCH_WINDOWS_COMPARE");
    return other ? other : "";
}

struct Samples {
    std::vector<double> durvan, minimal, compared;
};

class WineBench {
public:
    WineBench(const std::string& display, const std::string& folder) : folder_(folder), watch_(display)
    {
        loader_ = FirstExisting({"/usr/lib/wine/wine64", "/usr/bin/wine64"});
        server_ = FirstExisting({"/usr/lib/wine/wineserver64", "/usr/bin/wineserver"});
        std::filesystem::create_directories(folder + "prefix");
        environment_ = {{"DISPLAY", display},
                        {"WINEPREFIX", folder + "prefix"},
                        {"WINEARCH", "win64"},
                        {"WINEDEBUG", "-all"},
                        {"WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d"},
                        {"LC_ALL", "C.UTF-8"}};
        // The prefix is booted on this display, whose desktop Wine keeps.
        if (bench::RunProcess({loader_, "wineboot", "--init"}, folder, environment_, false, 180000).status != 0)
            throw std::runtime_error("wineboot could not make a prefix in " + folder + "prefix");
        serverPid_ = bench::StartProcess({server_, "-f", "-p"}, folder, environment_);
        const std::string build = WindowsBuild();
        durvan_ = MakeProgramFolder("program/", build + "Durvan.exe");
        minimal_ = build + "bench_minimal_win32.exe";
        if (!ComparedProgram().empty())
            compared_ = MakeProgramFolder("compared/", ComparedProgram());
    }

    ~WineBench()
    {
        bench::RunProcess({server_, "-k"}, folder_, environment_);
        bench::EndProcess(serverPid_, 5000);
    }

    WineBench(const WineBench&) = delete;
    WineBench& operator=(const WineBench&) = delete;

    void RunRound(Samples& samples, int turn)
    {
        std::vector<std::function<void()>> parts = {
            [&] { samples.durvan.push_back(StartAndClose(durvan_)); },
            [&] { samples.minimal.push_back(StartAndClose(minimal_)); },
        };
        if (!compared_.empty())
            parts.push_back([&] { samples.compared.push_back(StartAndClose(compared_)); });
        // Each part a few times a round, interleaved, so that a slow moment
        // of the machine falls on every part alike.
        for (int start = 0; start < StartsPerRound; ++start)
            for (std::size_t k = 0; k < parts.size(); ++k)
                parts[(k + std::size_t(turn + start)) % parts.size()]();
    }

    bool Comparing() const { return !compared_.empty(); }
    int StartedAgain() const { return startedAgain_; }

private:
    // A program folder of its own, with a Durvan.par beside the program.
    std::string MakeProgramFolder(const std::string& name, const std::string& program)
    {
        const std::string folder = folder_ + name;
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(program, folder + "Durvan.exe");
        bench::WriteWholeFile(folder + "Durvan.par", "\r\nC:\\fpc\\bin\\x86_64-win64\\fpc.exe\r\n\r\n\r\n\r\n\r\n");
        return folder + "Durvan.exe";
    }

    // From the start of the program to the first painting of its window, which is then closed.
    // A start whose window shows no painting in time (seen once on a loaded
    // machine) is ended and started again, and counted.
    double StartAndClose(const std::string& program)
    {
        for (int attempt = 0;; ++attempt) {
            watch_.Forget();
            const std::int64_t startNs = bench::NowNs();
            const int pid = bench::StartProcess({loader_, program}, folder_, environment_);
            const auto painted = watch_.WaitFirstPaint(pid, MainTitle, WindowLimitMs);
            if (!painted) {
                kill(pid, SIGKILL);
                bench::EndProcess(pid, 1000);
                if (attempt == 2)
                    throw std::runtime_error(program + " painted no window titled \"Durvan\" under Wine");
                ++startedAgain_;
                continue;
            }
            watch_.Close(painted->window);
            if (bench::EndProcess(pid, 10000) != 0)
                throw std::runtime_error(program + " did not end when its window was closed");
            return bench::Ms(painted->ns - startNs);
        }
    }

    std::string folder_, loader_, server_, durvan_, minimal_, compared_;
    std::map<std::string, std::string> environment_;
    bench::WindowWatch watch_;
    int serverPid_ = -1;
    int startedAgain_ = 0;
};

} // namespace

int main()
{
    const int rounds = bench::RunsFromEnvironment("WINE_RUNS", 15);
    try {
        std::optional<XSession> ownSession;
        const std::string display = bench::ChosenDisplay(ownSession);
        bench::Scratch scratch("durvan-wine-bench");
        WineBench bench(display, scratch.path());
        std::printf("Under Wine on the display %s%s: min / median / max over %d rounds of the round's "
                    "median of %d starts, round-robin, each against its reference in the same round\n",
                    display.c_str(), ownSession ? " (Xvfb and openbox of its own)" : "", rounds, StartsPerRound);
        Samples warm;
        bench.RunRound(warm, 0);
        std::vector<Samples> measured(static_cast<std::size_t>(rounds));
        for (int round = 0; round < rounds; ++round)
            bench.RunRound(measured[std::size_t(round)], round);

        const auto each = [&](std::vector<double> Samples::*figure) {
            std::vector<double> values;
            for (const Samples& round : measured)
                values.push_back(bench::Median(round.*figure));
            return values;
        };
        std::printf("1. Start to the first painting of the main window; reference: a plain Win32 window of the same "
                    "shape (five menus, eight icon buttons, a status bar of three parts, the same manifest)\n");
        bench::PrintAgainst("Durvan.exe", each(&Samples::durvan), each(&Samples::minimal), "ms");
        if (bench.Comparing()) {
            std::printf("   The build %s in the same rounds, against the same window, then this build against it\n",
                        ComparedProgram().c_str());
            bench::PrintAgainst("that build", each(&Samples::compared), each(&Samples::minimal), "ms");
            bench::PrintAgainst("this build against that one", each(&Samples::durvan), each(&Samples::compared),
                                "ms");
        }
        if (bench.StartedAgain())
            std::printf("   %d starts painted nothing within %d s and were started again\n", bench.StartedAgain(),
                        WindowLimitMs / 1000);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "durvan_wine_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
