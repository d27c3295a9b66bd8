#include "commands/compile.h"

#include <chrono>

#include "commands/compile_log.h"
#include "commands/launcher.h"
#include "commands/polish_messages.h"
#include "globals/GlobalVar.h"
#include "platform/code_page.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "platform/system.h"
#include "platform/text_file.h"
#include "toolkit/toolkit.h"

std::string CompileLogPath() { return WorkDir + CompileLogName; }

namespace {

// How long the scan of a large log may hold the window before it repaints,
// and how much of the log (in bytes, a line counting 64 more) goes between
// two looks at the clock.
constexpr std::chrono::milliseconds PaintInterval{50};
constexpr std::size_t BytesBetweenClockLooks = 1024 * 1024;
constexpr std::size_t CostOfALine = 64;
// A message line is told by its first few KiB, the longest file name before
// its kind; the rest of a longer line is read past, not kept.
constexpr std::size_t ScannedLineBytes = 8 * 1024;

// With no compiler to watch, the log is the only sign: it gets a moment to
// appear and then to be closed by whoever writes it.
bool OpenUnwatchedLog(platform::TextReader& log, DayClock clock)
{
    LogWaitStart = clock();
    while (!platform::FileExists(CompileLogPath()) && !WaitTimedOut(LogAppearLimit, clock)) {
    }
    LogWaitStart = clock();
    for (;;) {
        if (log.Open(CompileLogPath()))
            return true;
        if (WaitTimedOut(LogOpenLimit, clock))
            return false;
    }
}

// The log is read up to its size at opening, which the compiler has ended
// by then; what a helper left behind goes on writing is not chased.
CutLine ScanLog(platform::TextReader& log)
{
    CompileLogScanner scanner;
    std::string line;
    auto painted = std::chrono::steady_clock::now();
    std::size_t sinceLook = 0;
    while (log.ReadLine(line, ScannedLineBytes) && scanner.Feed(line)) {
        sinceLook += line.size() + CostOfALine;
        if (sinceLook < BytesBetweenClockLooks)
            continue;
        sinceLook = 0;
        const auto now = std::chrono::steady_clock::now();
        if (now - painted >= PaintInterval) {
            toolkit::UI().KeepPainted();
            painted = now;
        }
    }
    return scanner.Result();
}

// Whatever ends the command, the compiler does not outlive it unwatched.
class StopWhenLeft {
public:
    explicit StopWhenLeft(platform::WatchedProcess& process) : process_(process) {}
    ~StopWhenLeft() { process_.Stop(); }
    StopWhenLeft(const StopWhenLeft&) = delete;
    StopWhenLeft& operator=(const StopWhenLeft&) = delete;

private:
    platform::WatchedProcess& process_;
};

// fpc reads "@name" as a file of further options and "-name" as an option.
std::string SourceArgument(const std::string& name)
{
    if (!name.empty() && name.front() == '@')
        return std::string(".") + platform::NativeSeparator() + name;
    return FileArgument(name);
}

// The file a message names when it is another than the source compiled (a
// unit's), as the line names it; empty for the source itself or no file.
std::string OtherFileOf(std::string name)
{
    if (name.empty())
        return {};
    // fpc names the source as it was given, "./-x.pas" for an awkward name;
    // Windows takes "/" for its separator too.
    if (name.size() > 2 && name[0] == '.' && (name[1] == '/' || name[1] == platform::NativeSeparator()))
        name.erase(0, 2);
    const bool source = platform::FolderPart(name).empty()
                            ? platform::SameFileName(name, SourceFileName)
                            : platform::SameFileName(PathFromWorkDir(name), WorkDir + SourceFileName);
    return source ? std::string() : name;
}

} // namespace

bool WaitTimedOut(double limit, DayClock clock)
{
    const double now = clock();
    if (now < LogWaitStart)
        LogWaitStart = now;
    return now - LogWaitStart > limit;
}

bool ProgramWouldReplaceSource(const std::string& sourceName)
{
    return platform::SameFileName(CompiledProgramName(sourceName), sourceName);
}

void ShowCompileError(int outcome, const std::string& text)
{
    if (outcome < 1 || outcome >= static_cast<int>(CompileMessages.size()))
        return;
    toolkit::WarningMessage(CompileMessages[outcome] + text, " Błąd kompilacji!");
}

int CheckCompileLog(CompilerRun run, DayClock clock)
{
    platform::TextReader log(platform::TextReader::CtrlZ::EndsLineText);
    // A log that is no regular file (a FIFO, a link to a device) does not
    // open, and the compile ends in its box.
    const bool opened = run == CompilerRun::NotWatched ? OpenUnwatchedLog(log, clock) : log.Open(CompileLogPath());
    CutLine result{OutcomeNotCompiled, SourceFileName};
    if (opened) {
        // A read failure raises and the reader closes the log on the way out.
        result = ScanLog(log);
        try {
            log.Close();
        } catch (const platform::InOutError&) {
            // Only read from: nothing is lost when its close fails.
        }
        // A compiler that crashed or failed without saying why has made nothing to run.
        if (result.outcome == OutcomeSuccess && run == CompilerRun::Failed)
            result = {OutcomeNotCompiled, SourceFileName};
    }
    ShownCompileError = {};
    std::string otherFile;
    if (result.logLine > 0) {
        ShownCompileError = {WorkDir + SourceFileName, result.row, result.column, result.logLine, result.logText};
        // An error in a unit is that file's: the box names it, and the editor
        // goes there when the file can be found, else to the source alone.
        otherFile = OtherFileOf(platform::AnsiProgramLineInProgramEncoding(result.file));
        if (!otherFile.empty() && platform::FileExists(PathFromWorkDir(otherFile)))
            ShownCompileError.file = otherFile;
        else if (!otherFile.empty())
            ShownCompileError.row = ShownCompileError.column = 0;
    }
    // The compiler writes names in its own code page and copies the source's text as it is.
    const std::string text = platform::AnsiProgramLineInProgramEncoding(result.text);
    ShowCompileError(result.outcome, otherFile.empty() ? text : " w pliku " + otherFile + text);
    return result.outcome;
}

void CompileSourceFile(int compilerLimitMs)
{
    // A compile that is stopped shows nothing, and the place of an older box
    // may no longer be in the source.
    ShownCompileError = {};
    // Counted as failed until its log says otherwise: a stopped or refused
    // compile has made no program of this text either.
    FailedCompileSource = WorkDir + SourceFileName;
    if (ProgramWouldReplaceSource(SourceFileName)) {
        toolkit::WarningMessage("Nie można skompilować pliku " + SourceFileName +
                                    ": program wynikowy otrzymałby tę samą nazwę i zastąpiłby plik źródłowy. "
                                    "Nadaj plikowi rozszerzenie .pas.",
                                " Błąd kompilacji!");
        return;
    }
    if (!platform::AnsiProgramsCanName(SourceFileName)) {
        toolkit::WarningMessage("Nie można skompilować pliku " + SourceFileName +
                                    ": kompilator nie otworzy pliku, w którego nazwie są litery spoza strony kodowej "
                                    "systemu Windows. Zapisz plik pod nazwą bez tych liter (np. bez polskich znaków) "
                                    "albo ustaw polski jako język programów nieobsługujących Unicode.",
                                " Błąd kompilacji!");
        return;
    }
    // The compiler appends to an old log, and an old log must not pass for a
    // new one: one that stays (held open by another program, a folder that may
    // not be changed) stops the compile.
    if (!platform::DeleteFileAt(CompileLogPath()) && platform::FileExists(CompileLogPath())) {
        toolkit::WarningMessage("Nie można usunąć starego raportu kompilacji, więc kompilacja nie została "
                                "uruchomiona: " + CompileLogPath(),
                                " Błąd kompilacji!");
        return;
    }
    CompilerRun run = CompilerRun::NotWatched;
    if (CheckFileExists(CompilerPath)) {
        std::vector<std::string> arguments{SourceArgument(SourceFileName), "-vv"};
        // The compiler's messages in Polish where its own files allow; as they are otherwise.
        if (const std::string messages = PolishMessageFile(CompilerPath); !messages.empty())
            arguments.push_back("-Fr" + messages);
        if (!CheckArgumentsPassSafely(CompilerPath, arguments))
            return;
        platform::WatchedProcess compiler = platform::StartWatched(CompilerPath, arguments, WorkDir);
        const StopWhenLeft stopper(compiler);
        switch (toolkit::UI().WaitForProcess(compiler, SourceFileName, compilerLimitMs)) {
        case toolkit::ProcessWaitResult::StoppedByUser:
            return;
        case toolkit::ProcessWaitResult::TimedOut:
            compiler.Stop();
            ShowCompileError(OutcomeNotCompiled, SourceFileName);
            return;
        case toolkit::ProcessWaitResult::Exited:
            break;
        }
        run = compiler.EndedWithFailure() ? CompilerRun::Failed : CompilerRun::Ended;
    }
    if (CheckCompileLog(run) != OutcomeSuccess)
        return;
    FailedCompileSource.clear();
    if (toolkit::AskYesNo("Kompilacja zakończona sukcesem! Uruchomić program?", " Kompilacja i uruchomienie programu"))
        RunProgram();
}
