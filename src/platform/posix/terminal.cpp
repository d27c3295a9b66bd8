#include "platform/terminal.h"

#include "platform/process.h"
#include "platform/system.h"

namespace platform {

namespace {

struct KnownTerminal {
    const char* name;
    std::vector<std::string> beforeCommand;
};

// The program and its folder reach the script as $2 and $1, never as part of
// its text, so no name can change what the script does. A bare name would be
// looked up on PATH by the shell; "./" keeps it in the folder.
constexpr const char* WrapperScript =
    "cd -- \"$1\" || exit\n"
    "case \"$2\" in */*) program=\"$2\" ;; *) program=\"./$2\" ;; esac\n"
    "\"$program\"\n"
    "code=$?\n"
    "printf '\\n%s\\n' \"Program zakończył działanie z kodem $code. Naciśnij Enter, aby zamknąć okno.\"\n"
    "read -r answer\n";

} // namespace

std::optional<TerminalChoice> FindTerminal()
{
    // $TERMINAL names one program; it is never split into words.
    const std::string chosen = EnvironmentVariable("TERMINAL");
    if (!chosen.empty()) {
        const std::string path = FindOnPath(chosen);
        if (!path.empty())
            return TerminalChoice{path, {"-e"}};
    }
    static const KnownTerminal known[] = {
        {"x-terminal-emulator", {"-e"}},
        {"xdg-terminal-exec", {}},
        {"gnome-terminal", {"--"}},
        {"konsole", {"-e"}},
        {"xfce4-terminal", {"-x"}},
        {"xterm", {"-e"}},
    };
    for (const KnownTerminal& terminal : known) {
        const std::string path = FindOnPath(terminal.name);
        if (!path.empty())
            return TerminalChoice{path, terminal.beforeCommand};
    }
    return std::nullopt;
}

std::vector<std::string> TerminalArguments(const TerminalChoice& terminal, const std::string& program,
                                           const std::string& workDir)
{
    std::vector<std::string> arguments = terminal.beforeCommand;
    arguments.insert(arguments.end(), {"/bin/sh", "-c", WrapperScript, "durvan-run", workDir, program});
    return arguments;
}

bool StartInConsole(const std::string& program, const std::string& workDir)
{
    const std::optional<TerminalChoice> terminal = FindTerminal();
    if (!terminal)
        return false;
    StartDetached(terminal->program, TerminalArguments(*terminal, program, workDir), workDir);
    return true;
}

} // namespace platform
