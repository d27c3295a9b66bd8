#include "platform/terminal.h"

#include "platform/win32/console_run.h"
#include "platform/win32/create_process.h"
#include "platform/win32/wide_text.h"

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

bool StartInConsole(const std::string& program, const std::string& workDir)
{
    // Through the wrapper, the console stays open until Enter and says how the
    // program ended; the names reach it as arguments, never through a shell.
    const std::string& wrapper = ConsoleWrapper();
    const PROCESS_INFORMATION started =
        wrapper.empty() ? CreateProcessWith(program, {}, workDir, CREATE_NEW_CONSOLE)
                        : CreateProcessWith(wrapper, {Utf8FromWide(ConsoleRunSwitch), workDir, program}, workDir,
                                            CREATE_NEW_CONSOLE);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

bool StartInTerminal(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& workDir)
{
    const PROCESS_INFORMATION started = CreateProcessWith(program, arguments, workDir, CREATE_NEW_CONSOLE);
    CloseHandle(started.hThread);
    CloseHandle(started.hProcess);
    return true;
}

} // namespace platform
