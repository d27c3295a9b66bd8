// From the compile command's start to its box, against the compiler alone
// started as a process and waited for, on the same source in the same folder.
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench_support.h"
#include "commands/compile.h"
#include "commands/source_files.h"
#include "figures.h"
#include "globals/GlobalVar.h"
#include "platform/system.h"
#include "timed_boxes.h"

namespace {

// One program to measure and the box its compile command has to end with; that caption is how
// RunOnce() tells that the command took the expected path.
struct Source {
    const char* name;     // what the line says
    const char* caption;  // of the box that ends the command
    // True has CreateSourceTemplate() write the source; false writes GoodProgram.
    bool skeleton;
    bool polish = false;  // with Durvan's Polish message file, made in a folder of its own
};

// Milliseconds, one value per measured round in each list, so the three medians cover the same
// rounds.
struct Samples {
    std::vector<double> bare, durvan, direct;
};

// Times the command inside this process, from the call to firstBoxNs. Unless exactly one box came,
// with the expected caption, it prints what was shown and adds no sample.
bool RunOnce(TimedBoxes& boxes, const Source& source, bool direct, std::vector<double>& samples)
{
    boxes.Reset();
    boxes.waitDirectly = direct;
    const std::int64_t start = bench::NowNs();
    CompileSourceFile();
    if (boxes.boxes.size() != 1 || boxes.boxes[0].caption != source.caption) {
        std::printf("   %s: the command showed %zu boxes, the first \"%s\": %s\n", source.name, boxes.boxes.size(),
                    boxes.boxes.empty() ? "" : boxes.boxes[0].caption.c_str(),
                    boxes.boxes.empty() ? "" : boxes.boxes[0].text.c_str());
        return false;
    }
    samples.push_back(bench::Ms(boxes.firstBoxNs - start));
    return true;
}

// The reference run. The exit status is not looked at, since the skeleton is expected to fail to
// compile; the log is the sign that the compiler did its work.
bool RunBare(const std::string& compiler, std::vector<double>& samples)
{
    // A log left by the run before would pass the check below even if this run wrote none.
    std::filesystem::remove(WorkDir + CompileLogName);
    const bench::ProcessRun run = bench::RunProcess({compiler, SourceFileName, "-vv"}, WorkDir);
    if (run.timedOut || !std::filesystem::exists(WorkDir + CompileLogName)) {
        std::printf("   fpc wrote no log in %s\n", WorkDir.c_str());
        return false;
    }
    samples.push_back(bench::Ms(run.elapsedNs));
    return true;
}

bool Measure(const std::string& compiler, const Source& source, const std::string& folder, int runs)
{
    // The folder and file name are set first because CreateSourceTemplate() writes its file by
    // these globals.
    WorkDir = folder;
    SourceFileName = "Start.pas";
    if (source.skeleton)
        CreateSourceTemplate();
    else
        bench::WriteWholeFile(folder + SourceFileName, GoodProgram);
    CompilerPath = compiler;
    UserFilesDir = source.polish ? folder + "user/" : std::string();

    TimedBoxes boxes;
    Samples samples;
    const std::vector<std::function<bool()>> kinds = {
        [&] { return RunBare(compiler, samples.bare); },
        [&] { return RunOnce(boxes, source, false, samples.durvan); },
        [&] { return RunOnce(boxes, source, true, samples.direct); },
    };
    // One unmeasured round first, then the kinds in turn, each first as often as last.
    for (const auto& kind : kinds)
        if (!kind())
            return false;
    // Drops the warm-up times. The lambdas refer to this same object, so they go on to fill the
    // emptied lists.
    samples = {};
    // Run 0 goes bare, durvan, direct; run 1 durvan, direct, bare; run 2 direct, bare, durvan; run
    // 3 is like run 0.
    for (int run = 0; run < runs; ++run)
        for (std::size_t k = 0; k < kinds.size(); ++k)
            if (!kinds[(k + run) % kinds.size()]())
                return false;

    // Medians of 200 ms for fpc and 230 ms for Durvan print as ratio 1.15 (+30.0 ms).
    const double bare = bench::Median(samples.bare), durvan = bench::Median(samples.durvan);
    std::printf("   %-28s Durvan %6.1f ms   fpc %6.1f ms   ratio %.2f (%+.1f ms)   waiting outside the event loop: %.1f ms\n",
                source.name, durvan, bare, durvan / bare, durvan - bare, bench::Median(samples.direct));
    return true;
}

} // namespace

bool MeasureCompileRoundTrip(const std::string& compiler, const std::string& folder, int runs)
{
    std::printf("1. Compile round trip: the compile command to its box, against `fpc Start.pas -vv` "
                "started and waited for (median of %d runs)\n", runs);
    const Source skeleton{"new-file skeleton, error box", " Błąd kompilacji!", true};
    const Source good{"good program, run question", " Kompilacja i uruchomienie programu", false};
    const Source polish{"good program, Polish", " Kompilacja i uruchomienie programu", false, true};
    std::filesystem::create_directories(folder + "skeleton");
    std::filesystem::create_directories(folder + "good");
    std::filesystem::create_directories(folder + "polish");
    // The first case that fails ends the measuring. The folders carry a trailing separator because
    // Measure() appends file names to them directly.
    const bool measured = Measure(compiler, skeleton, folder + "skeleton/", runs) &&
                          Measure(compiler, good, folder + "good/", runs) &&
                          Measure(compiler, polish, folder + "polish/", runs);
    // A global that outlives this function, so it is cleared after a failed case too.
    UserFilesDir.clear();
    return measured;
}
