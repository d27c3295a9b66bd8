#include "commands/launcher.h"

#include <cerrno>

#include "globals/GlobalVar.h"
#include "platform/errors.h"
#include "platform/process.h"
#include "platform/system.h"
#include "platform/terminal.h"
#include "toolkit/toolkit.h"

namespace {

constexpr const char* NoTerminalText = "Nie można odnaleźć emulatora terminala.";

// A program from an older text of its source would show the pupil what they
// have just changed as if it did nothing: asked first.
bool StaleProgramAccepted(const std::string& program)
{
    const std::string source = WorkDir + SourceFileName;
    if (FailedCompileSource != source && !platform::WrittenBefore(program, source))
        return true;
    return toolkit::AskYesNo("Program " + CompiledProgramName(SourceFileName) + " jest starszy niż plik źródłowy " +
                                 SourceFileName + ". Uruchomić mimo to?",
                             " Uruchomienie programu");
}

} // namespace

bool CheckFileExists(const std::string& path)
{
    if (platform::FileExists(path))
        return true;
    toolkit::WarningMessage("Nie można odnaleźć pliku: " + path, " Błąd!");
    return false;
}

bool CheckArgumentsPassSafely(const std::string& executable, const std::vector<std::string>& arguments)
{
    if (platform::ArgumentsPassSafely(executable, arguments))
        return true;
    toolkit::WarningMessage("Nie uruchomiono pliku " + executable +
                                ": plik wsadowy nie może bezpiecznie otrzymać tej nazwy pliku.",
                            " Błąd!");
    return false;
}

void LaunchTool(const std::string& executable, const std::vector<std::string>& arguments)
{
    if (!CheckFileExists(executable) || !CheckArgumentsPassSafely(executable, arguments))
        return;
    platform::StartDetached(executable, arguments, WorkDir);
}

void LaunchToolInTerminal(const std::string& executable, const std::vector<std::string>& arguments)
{
    if (!CheckFileExists(executable) || !CheckArgumentsPassSafely(executable, arguments))
        return;
    if (!platform::StartInTerminal(executable, arguments, WorkDir))
        toolkit::WarningMessage(NoTerminalText, " Błąd!");
}

std::string FileArgument(const std::string& name)
{
    // Only the first character counts, so "/tmp/-x.pas" passes unchanged. The empty test comes
    // first because front() on an empty string is undefined.
    if (!name.empty() && (name.front() == '-' || name.front() == '+'))
        return std::string(".") + platform::NativeSeparator() + name;
    return name;
}

std::string PathFromWorkDir(const std::string& name)
{
    return platform::IsAbsolutePath(name) ? name : WorkDir + name;
}

std::string CompiledProgramName(const std::string& sourceName, platform::PathStyle style)
{
    // An empty extension takes the dot away too; a name without a dot, "prog", stays "prog" or
    // becomes "prog.exe".
    return platform::ChangeExtension(sourceName, style == platform::PathStyle::Windows ? ".exe" : "", style);
}

std::string CompiledProgramPath() { return WorkDir + CompiledProgramName(SourceFileName); }

void RunProgram()
{
    if (WorkDir.empty() || WorkDir.back() != platform::NativeSeparator())
        WorkDir += platform::NativeSeparator();
    const std::string program = CompiledProgramPath();
    if (!CheckFileExists(program))
        return;
    if (!StaleProgramAccepted(program))
        return;
    // The terminal would only say that it could not run the program, and then
    // close; the user is told why here instead. Windows has no execute right,
    // so there this test is the existence test again.
    if (!platform::IsExecutable(program))
        throw platform::OsError(EACCES);
    if (!platform::StartInConsole(program, WorkDir))
        toolkit::WarningMessage(NoTerminalText, " Błąd!");
}
