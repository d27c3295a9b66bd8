#include "platform/terminal.h"

#include "platform/win32/create_process.h"

namespace platform {

// Windows gives every console program a console window of its own, so no
// terminal emulator is looked for.
std::optional<TerminalChoice> FindTerminal() { return std::nullopt; }

std::vector<std::string> TerminalArguments(const TerminalChoice& terminal, const std::string& program,
                                           const std::string&)
{
    std::vector<std::string> arguments = terminal.beforeCommand;
    arguments.push_back(program);
    return arguments;
}

bool StartInTerminal(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& workDir)
{
    const PROCESS_INFORMATION started = CreateProcessWith(program, arguments, workDir, CREATE_NEW_CONSOLE);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

bool StartInConsole(const std::string& program, const std::string& workDir)
{
    return StartInTerminal(program, {}, workDir);
}

} // namespace platform
