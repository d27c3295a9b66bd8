/*
 * Runs the given compiler on Start.pas in two folders and reads each fpcdebug.txt back: the whole
 * log of a program that compiles, and the end of the log of one that does not. A run that times
 * out or a log of the wrong kind throws.
 */
#include <stdexcept>

#include "bench_support.h"
#include "commands/source_files.h"
#include "figures.h"
#include "globals/GlobalVar.h"

const char* const GoodProgram =
    "program Start;\r\n"
    "var i: integer;\r\n"
    "begin\r\n"
    "  for i := 1 to 3 do\r\n"
    "    writeln(i);\r\n"
    "end.\r\n";

namespace {

// The folder must end with a separator, since the log's name is appended to it as it stands.
std::string CompileLog(const std::string& compiler, const std::string& folder)
{
    const bench::ProcessRun run = bench::RunProcess({compiler, "Start.pas", "-vv"}, folder);
    if (run.timedOut)
        throw std::runtime_error("fpc did not end in " + folder);
    return bench::ReadWholeFile(folder + "fpcdebug.txt");
}

} // namespace

RealLogs MakeRealLogs(const std::string& compiler, const std::string& folder)
{
    RealLogs logs;
    bench::Scratch good("durvan-bench-good");
    bench::WriteWholeFile(good.path() + "Start.pas", GoodProgram);
    logs.success = CompileLog(compiler, good.path());
    if (logs.success.find("Fatal") != std::string::npos || logs.success.find("Error:") != std::string::npos)
        throw std::runtime_error("the good program's log reports an error");

    // The skeleton as the new-file command writes it; fpc stops on its "var" line.
    WorkDir = folder;
    SourceFileName = "Start.pas";
    CreateSourceTemplate();
    const std::string failed = CompileLog(compiler, folder);
    const std::size_t fatal = failed.find("Fatal");
    if (fatal == std::string::npos)
        throw std::runtime_error("the skeleton's log has no \"Fatal\" line");
    // Goes back to the start of the "Fatal" line; when that is the log's first line, rfind gives
    // npos, and npos + 1 wraps to 0.
    logs.fatalEnd = failed.substr(failed.rfind('\n', fatal) + 1);
    return logs;
}
