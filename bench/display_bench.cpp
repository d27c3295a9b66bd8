// What the user waits for, on a real X display with a window manager: the
// click on "Kompiluj" (a real input event through XTest) to the first
// painting of the box, against `fpc Start.pas -vv` in the same folder; and the
// start of the program to the first painting of its main window, with its
// resident memory a second later, against a plain Qt window of the same
// shape. Every figure is a ratio to its reference taken in the same round;
// the rounds take their parts in turn, so a noisy machine shows as spread.
#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <csignal>
#include <unistd.h>

#include <QApplication>
#include <QLayout>
#include <QWidget>

#include "bench_support.h"
#include "commands/source_files.h"
#include "display/window_watch.h"
#include "figures.h"
#include "globals/GlobalVar.h"
#include "platform/system.h"
#include "support/x/x_session.h"
#include "windows/qt/Main_Unit.h"

namespace {

constexpr int WindowLimitMs = 10000;
constexpr int LaterClicks = 3;
// The pause after a box has closed, and after a bare compiler run.
constexpr useconds_t SettleUs = 100000;
constexpr const char* ErrorCaption = " Błąd kompilacji!";
constexpr const char* QuestionCaption = " Kompilacja i uruchomienie programu";
constexpr const char* MainTitle = "Durvan";

// The clicks of one kind of session: on the skeleton (the error box) and on
// the good program (the run question), each the first click after start-up
// and the median of the later ones.
struct ClickSet {
    std::vector<double> errorFirst, errorLater, questionFirst, questionLater;
};

struct ClickKind {
    const char* name;
    std::vector<double> ClickSet::*figure;
    bool question;
};

const std::array<ClickKind, 4> ClickKinds = {{
    {"skeleton, error box, first click after start", &ClickSet::errorFirst, false},
    {"skeleton, error box, later clicks", &ClickSet::errorLater, false},
    {"good program, run question, first click", &ClickSet::questionFirst, true},
    {"good program, run question, later clicks", &ClickSet::questionLater, true},
}};

struct Samples {
    ClickSet clicks;
    // A bare compiler run just before each of those clicks, in the same
    // folder on the same source: the reference of each click at its moment.
    ClickSet fpc;
    // The same clicks less the compiler's run inside them: Durvan's own time.
    ClickSet own;
    // From the compiler's end to the X server's getting the box's map request.
    ClickSet share;
    // Both of the build named by DURVAN_BENCH_COMPARE, in the same rounds.
    ClickSet otherClicks, otherOwn;
    // What the clock program adds to a compiler run of its own.
    std::vector<double> clockCost;
    std::vector<double> durvanStart, minimalStart, durvanRssKiB, minimalRssKiB;
};

long ResidentKiB(int pid)
{
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmRSS:", 0) == 0)
            return std::atol(line.c_str() + 6);
    return -1;
}

// The Durvan built beside the benchmark, or another build of it (to compare
// two) named by DURVAN_BENCH_PROGRAM.
std::string MeasuredProgram()
{
    const char* other = std::getenv("DURVAN_BENCH_PROGRAM");
    return other && *other ? other : DURVAN_PROGRAM;
}

// Another build whose clicks are measured in the same rounds, or empty.
std::string ComparedProgram()
{
    const char* other = std::getenv("DURVAN_BENCH_COMPARE");
    return other ? other : "";
}

bool Comparing() { return !ComparedProgram().empty(); }

class DisplayBench {
public:
    DisplayBench(const std::string& display, const std::string& folder, QPoint buttonOffset)
        : display_(display), folder_(folder), watch_(display), buttonOffset_(buttonOffset)
    {
        compiler_ = platform::FindOnPath("fpc");
        if (compiler_.empty())
            throw std::runtime_error("fpc is not on PATH");
        // A program folder of its own, with its own Durvan.par naming this fpc;
        // another whose Durvan.par names the clock program that runs it.
        MakeProgramFolder(folder + "program/", MeasuredProgram(), compiler_);
        MakeProgramFolder(folder + "clocked/", MeasuredProgram(), bench::OwnFolder() + "bench_compiler_clock");
        if (Comparing()) {
            MakeProgramFolder(folder + "compared/", ComparedProgram(), bench::OwnFolder() + "bench_compiler_clock");
            MakeProgramFolder(folder + "compared-program/", ComparedProgram(), compiler_);
        }
        compilerClock_ = folder + "compiler-clock.txt";
        for (const char* name : {"home/Programy_PAS", "config", "runtime"})
            std::filesystem::create_directories(folder + name);
        std::filesystem::permissions(folder + "runtime", std::filesystem::perms::owner_all);
        workDir_ = folder + "home/Programy_PAS/";
        environment_ = {{"DISPLAY", display},
                        {"QT_QPA_PLATFORM", "xcb"},
                        {"HOME", folder + "home"},
                        {"XDG_CONFIG_HOME", folder + "config"},
                        {"XDG_RUNTIME_DIR", folder + "runtime"},
                        {"DURVAN_BENCH_COMPILER", compiler_},
                        {"DURVAN_BENCH_COMPILER_CLOCK", compilerClock_}};
        // The skeleton exactly as the new-file command writes it.
        WorkDir = folder;
        SourceFileName = "skeleton.pas";
        CreateSourceTemplate();
        skeleton_ = bench::ReadWholeFile(folder + SourceFileName);
    }

    void RunRound(Samples& samples, int turn)
    {
        const Figure asClicked = [](double ms) { return ms; };
        // What remains of a click through the clock program, less the compiler's run, is Durvan's own.
        const Figure ownPart = [this](double ms) { return ms - LastCompilerRunMs(); };
        std::vector<std::function<void()>> parts;
        AddSessions(parts, "program/", asClicked, samples.clicks, &samples, &samples.fpc);
        AddSessions(parts, "clocked/", ownPart, samples.own);
        // What the program does between the compiler's end and the map request
        // of its box, without the window manager's framing and mapping after it.
        const Figure sharePart = [this](double) {
            if (!lastMapRequestNs_)
                throw std::runtime_error("the X server recorded no map request of the box");
            return bench::Ms(lastMapRequestNs_ - LastCompilerEndNs());
        };
        if (watch_.Records())
            AddSessions(parts, "clocked/", sharePart, samples.share);
        parts.push_back([&] { samples.clockCost.push_back(ClockCost()); });
        parts.push_back([&] { MinimalWindow(samples); });
        parts.push_back([&] { MinimalWindow(samples); });
        if (Comparing()) {
            AddSessions(parts, "compared/", ownPart, samples.otherOwn);
            AddSessions(parts, "compared-program/", asClicked, samples.otherClicks);
        }
        for (std::size_t k = 0; k < parts.size(); ++k)
            parts[(k + std::size_t(turn)) % parts.size()]();
    }

private:
    struct Started {
        int pid = -1;
        unsigned long window = 0;
        double startMs = 0;
        long rssKiB = 0;
    };

    static void MakeProgramFolder(const std::string& folder, const std::string& program, const std::string& compiler)
    {
        std::filesystem::create_directories(folder);
        std::filesystem::copy_file(program, folder + "Durvan");
        bench::WriteWholeFile(folder + "Durvan.par", "\r\n" + compiler + "\r\n\r\n\r\n\r\n\r\n");
    }

    double BareCompile(const std::string& source)
    {
        bench::WriteWholeFile(workDir_ + "Start.pas", source);
        std::filesystem::remove(workDir_ + "fpcdebug.txt");
        const bench::ProcessRun run = bench::RunProcess({compiler_, "Start.pas", "-vv"}, workDir_);
        if (run.timedOut || !std::filesystem::exists(workDir_ + "fpcdebug.txt"))
            throw std::runtime_error("fpc wrote no log in " + workDir_);
        return bench::Ms(run.elapsedNs);
    }

    // Starts a program, waits for its main window's first painting, and notes
    // its resident memory a second later.
    Started Start(const std::string& program)
    {
        watch_.Forget();
        Started started;
        const std::int64_t startNs = bench::NowNs();
        started.pid = bench::StartProcess({program}, folder_, environment_);
        const auto painted = watch_.WaitFirstPaint(started.pid, MainTitle, WindowLimitMs);
        if (!painted) {
            kill(started.pid, SIGKILL);
            bench::EndProcess(started.pid, 1000);
            throw std::runtime_error(program + " painted no window titled \"Durvan\"");
        }
        started.window = painted->window;
        started.startMs = bench::Ms(painted->ns - startNs);
        const std::int64_t settled = painted->ns + 1000000000LL - bench::NowNs();
        if (settled > 0)
            usleep(useconds_t(settled / 1000));
        started.rssKiB = ResidentKiB(started.pid);
        return started;
    }

    void Stop(const Started& started)
    {
        watch_.Close(started.window);
        if (bench::EndProcess(started.pid, 3000) != 0)
            throw std::runtime_error("a program did not end when its window was closed");
    }

    double ClickCompile(const Started& durvan, const std::string& caption)
    {
        int left = 0, top = 0;
        if (!watch_.Origin(durvan.window, left, top))
            throw std::runtime_error("the main window is gone");
        watch_.Forget();
        const std::int64_t released = watch_.Click(left + buttonOffset_.x(), top + buttonOffset_.y());
        const auto painted = watch_.WaitFirstPaint(durvan.pid, caption, WindowLimitMs);
        if (!painted)
            throw std::runtime_error("no box \"" + caption + "\" came after the click on \"Kompiluj\"");
        lastMapRequestNs_ = watch_.MapRequestNs(painted->window).value_or(0);
        // Away from the button, so that no hint shows up over the next box.
        watch_.MovePointer(1200, 1000);
        watch_.Close(painted->window);
        if (!watch_.WaitGone(painted->window, WindowLimitMs))
            throw std::runtime_error("the box \"" + caption + "\" did not close");
        // The command ends after its box; the next click finds the window idle.
        usleep(SettleUs);
        return bench::Ms(painted->ns - released);
    }

    using Figure = std::function<double(double)>;

    // Where a session's clicks go, and with paired, a bare compiler run before each.
    struct ClickInto {
        std::vector<double>& first;
        std::vector<double>& later;
        std::vector<double>* pairedFirst = nullptr;
        std::vector<double>* pairedLater = nullptr;
    };

    // A fresh Durvan of the folder on the source: its first click after
    // start-up, then the median of the later ones, each as `figure` makes it of
    // the click's milliseconds.
    Started Clicks(const std::string& programFolder, const std::string& source, const std::string& caption,
                   const Figure& figure, const ClickInto& into)
    {
        bench::WriteWholeFile(workDir_ + "Start.pas", source);
        const Started durvan = Start(programFolder + "Durvan");
        std::vector<double> clicks, paired;
        for (int i = 0; i <= LaterClicks; ++i) {
            if (into.pairedFirst) {
                paired.push_back(BareCompile(source));
                // As long after it as it is after the click before.
                usleep(SettleUs);
            }
            clicks.push_back(figure(ClickCompile(durvan, caption)));
        }
        into.first.push_back(clicks.front());
        into.later.push_back(bench::Median({clicks.begin() + 1, clicks.end()}));
        if (into.pairedFirst) {
            into.pairedFirst->push_back(paired.front());
            into.pairedLater->push_back(bench::Median({paired.begin() + 1, paired.end()}));
        }
        Stop(durvan);
        return durvan;
    }

    // Two parts of a round: a session of the folder's Durvan on the skeleton
    // and one on the good program; with startUp, their start-ups are noted too,
    // and with paired, a bare compiler run before each click.
    void AddSessions(std::vector<std::function<void()>>& parts, const std::string& programFolder, const Figure& figure,
                     ClickSet& into, Samples* startUp = nullptr, ClickSet* paired = nullptr)
    {
        for (const bool question : {false, true})
            parts.push_back([this, programFolder, figure, question, &into, startUp, paired] {
                const auto first = question ? &ClickSet::questionFirst : &ClickSet::errorFirst;
                const auto later = question ? &ClickSet::questionLater : &ClickSet::errorLater;
                const Started durvan =
                    Clicks(folder_ + programFolder, question ? GoodProgram : skeleton_,
                           question ? QuestionCaption : ErrorCaption, figure,
                           {into.*first, into.*later, paired ? &(paired->*first) : nullptr,
                            paired ? &(paired->*later) : nullptr});
                if (startUp) {
                    startUp->durvanStart.push_back(durvan.startMs);
                    startUp->durvanRssKiB.push_back(double(durvan.rssKiB));
                }
            });
    }

    double ClockCost()
    {
        bench::WriteWholeFile(workDir_ + "Start.pas", skeleton_);
        const bench::ProcessRun run =
            bench::RunProcess({bench::OwnFolder() + "bench_compiler_clock", "Start.pas", "-vv"}, workDir_, environment_);
        if (run.timedOut)
            throw std::runtime_error("the clock program did not end");
        return bench::Ms(run.elapsedNs) - LastCompilerRunMs();
    }

    // The last compiler run the clock program noted: its start and end.
    std::pair<long long, long long> LastCompilerRun() const
    {
        std::ifstream clock(compilerClock_);
        long long start = 0, end = 0, lineStart = 0, lineEnd = 0;
        while (clock >> lineStart >> lineEnd) {
            start = lineStart;
            end = lineEnd;
        }
        if (end <= start)
            throw std::runtime_error("the clock program noted no compiler run in " + compilerClock_);
        return {start, end};
    }

    double LastCompilerRunMs() const
    {
        const auto [start, end] = LastCompilerRun();
        return bench::Ms(end - start);
    }

    std::int64_t LastCompilerEndNs() const { return LastCompilerRun().second; }

    void MinimalWindow(Samples& samples)
    {
        const Started minimal = Start(bench::OwnFolder() + "bench_minimal_window");
        samples.minimalStart.push_back(minimal.startMs);
        samples.minimalRssKiB.push_back(double(minimal.rssKiB));
        Stop(minimal);
    }

    std::string display_, folder_, compiler_, compilerClock_, workDir_, skeleton_;
    std::map<std::string, std::string> environment_;
    bench::WindowWatch watch_;
    QPoint buttonOffset_;
    std::int64_t lastMapRequestNs_ = 0;
};

struct Spread {
    double min = 0, median = 0, max = 0;
};

Spread SpreadOf(const std::vector<double>& values)
{
    if (values.empty())
        return {};
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return {*low, bench::Median(values), *high};
}

// Each round's figure against its reference of the same round.
std::vector<double> PerRound(const std::vector<Samples>& rounds, const std::function<double(const Samples&)>& ours,
                             const std::function<double(const Samples&)>& reference, bool difference)
{
    std::vector<double> values;
    for (const Samples& round : rounds)
        values.push_back(difference ? ours(round) - reference(round) : ours(round) / reference(round));
    return values;
}

void PrintLine(const char* name, const std::vector<Samples>& rounds, const std::function<double(const Samples&)>& ours,
               const std::function<double(const Samples&)>& reference, const char* unit, double scale)
{
    std::vector<double> oursValues, referenceValues;
    for (const Samples& round : rounds) {
        oursValues.push_back(ours(round) / scale);
        referenceValues.push_back(reference(round) / scale);
    }
    const Spread a = SpreadOf(oursValues), b = SpreadOf(referenceValues);
    const Spread ratio = SpreadOf(PerRound(rounds, ours, reference, false));
    const Spread extra = SpreadOf(PerRound(rounds, ours, reference, true));
    std::printf("   %-44s %6.1f %s (%.1f-%.1f)  ref %6.1f (%.1f-%.1f)  ratio %.2f / %.2f / %.2f  %+.1f %s (%+.1f..%+.1f)\n",
                name, a.median, unit, a.min, a.max, b.median, b.min, b.max, ratio.min, ratio.median, ratio.max,
                extra.median / scale, unit, extra.min / scale, extra.max / scale);
}

void PrintOwnLine(const char* name, const std::vector<Samples>& rounds, const std::function<double(const Samples&)>& ours)
{
    std::vector<double> values;
    for (const Samples& round : rounds)
        values.push_back(ours(round));
    const Spread own = SpreadOf(values);
    std::printf("   %-44s %6.1f ms (%.1f-%.1f)\n", name, own.median, own.min, own.max);
}

double Of(const std::vector<double>& values) { return bench::Median(values); }

// Each kind of click of this build against the same of the compared one, in the same rounds.
void PrintAgainst(const std::vector<Samples>& rounds, ClickSet Samples::*ours, ClickSet Samples::*theirs)
{
    for (const ClickKind& kind : ClickKinds)
        PrintLine(kind.name, rounds, [&](const Samples& s) { return Of(s.*ours.*kind.figure); },
                  [&](const Samples& s) { return Of(s.*theirs.*kind.figure); }, "ms", 1);
}

// The display named by DURVAN_BENCH_DISPLAY, used as it is; otherwise an X
// server and window manager of the benchmark's own, which end with own.
std::string ChosenDisplay(std::optional<XSession>& own)
{
    if (const char* given = std::getenv("DURVAN_BENCH_DISPLAY"); given && *given)
        return given;
    own.emplace();
    if (!own->Ready())
        throw std::runtime_error(own->Problem());
    return own->DisplayName();
}

// Where the compile button lies in the main window, as this display lays it out.
QPoint ButtonOffset()
{
    TMain_Form form;
    form.ensurePolished();
    form.layout()->activate();
    const QWidget* button = form.findChild<QWidget*>(QStringLiteral("BtnKompiluj"));
    if (!button)
        throw std::runtime_error("the main window has no BtnKompiluj");
    return button->mapTo(&form, button->rect().center());
}

} // namespace

int main(int argc, char** argv)
{
    const int rounds = bench::RunsFromEnvironment("DISPLAY_RUNS", 15);
    try {
        std::optional<XSession> ownSession;
        const std::string display = ChosenDisplay(ownSession);
        setenv("DISPLAY", display.c_str(), 1);
        setenv("QT_QPA_PLATFORM", "xcb", 1);
        bench::Scratch scratch("durvan-display-bench");
        std::filesystem::create_directories(scratch.path() + "own-runtime");
        std::filesystem::permissions(scratch.path() + "own-runtime", std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", (scratch.path() + "own-runtime").c_str(), 1);
        QApplication app(argc, argv);
        DisplayBench bench(display, scratch.path(), ButtonOffset());

        std::printf("Real display %s%s: min / median / max over %d rounds, round-robin, each against its reference "
                    "in the same round\n",
                    display.c_str(), ownSession ? " (Xvfb and openbox of its own)" : "", rounds);
        // One unmeasured round warms the caches.
        Samples warm;
        bench.RunRound(warm, 0);
        std::vector<Samples> measured(static_cast<std::size_t>(rounds));
        for (int round = 0; round < rounds; ++round)
            bench.RunRound(measured[std::size_t(round)], round);

        std::printf("1. Click on \"Kompiluj\" to the first painting of its box; reference: `fpc Start.pas -vv` in the "
                    "same folder just before each click. Columns: Durvan, fpc, ratio, Durvan - fpc\n");
        for (const ClickKind& kind : ClickKinds)
            PrintLine(kind.name, measured, [&](const Samples& s) { return Of(s.clicks.*kind.figure); },
                      [&](const Samples& s) { return Of(s.fpc.*kind.figure); }, "ms", 1);
        std::printf("   Durvan's own time in the click: the click to the painted box less the compiler's run inside it "
                    "(the compiler started through a small clock program, whose own start and end count to Durvan)\n");
        for (const ClickKind& kind : ClickKinds)
            PrintOwnLine(kind.name, measured, [&](const Samples& s) { return Of(s.own.*kind.figure); });
        PrintOwnLine("of which the clock program's own start and end", measured,
                     [](const Samples& s) { return Of(s.clockCost); });
        if (!measured.front().share.errorFirst.empty()) {
            std::printf("   Durvan's share: from the compiler's end (the clock program's wait for it) to the X server's "
                        "getting the box's map request (RECORD), before the window manager frames and maps it\n");
            for (const ClickKind& kind : ClickKinds)
                PrintOwnLine(kind.name, measured, [&](const Samples& s) { return Of(s.share.*kind.figure); });
        }
        if (Comparing()) {
            std::printf("   Against the build %s in the same rounds. Columns: this build, that one, ratio, difference\n",
                        ComparedProgram().c_str());
            std::printf("   the click to the painted box\n");
            PrintAgainst(measured, &Samples::clicks, &Samples::otherClicks);
            std::printf("   Durvan's own time\n");
            PrintAgainst(measured, &Samples::own, &Samples::otherOwn);
        }
        std::printf("2. Start to the first painting of the main window; reference: a plain Qt window of the same "
                    "shape (menus, eight SVG buttons, three status panels)\n");
        PrintLine("start to first painting", measured, [](const Samples& s) { return Of(s.durvanStart); },
                  [](const Samples& s) { return Of(s.minimalStart); }, "ms", 1);
        PrintLine("resident memory 1 s after the first painting", measured,
                  [](const Samples& s) { return Of(s.durvanRssKiB); },
                  [](const Samples& s) { return Of(s.minimalRssKiB); }, "MiB", 1024);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "durvan_display_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
