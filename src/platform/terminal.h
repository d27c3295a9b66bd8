#pragma once

#include <optional>
#include <string>
#include <vector>

namespace platform {

// How a terminal emulator is told to run a command: the words that go between
// the terminal's own name and the command.
struct TerminalChoice {
    std::string program;                 // full path of the terminal emulator
    std::vector<std::string> beforeCommand; // "-e", "--", "-x", or nothing
    std::vector<std::string> options = {};  // the terminal's own, before beforeCommand
    std::string titleOption = {};           // names the window, with the program's name after it; or nothing
};

// The terminal to run console programs in, or none.
std::optional<TerminalChoice> FindTerminal();

// The full argument list for the terminal: options, the title naming the
// program where the terminal takes one, beforeCommand, then a wrapper that
// runs program in workDir, shows its exit code and waits for Enter.
std::vector<std::string> TerminalArguments(const TerminalChoice& terminal, const std::string& program,
                                           const std::string& workDir);

} // namespace platform

namespace platform {

// Starts a console program so that the user sees it: in a terminal window on
// POSIX, in its own console on Windows. False when no terminal could be found;
// a refusal to start raises OsError.
bool StartInConsole(const std::string& program, const std::string& workDir);

// As StartInConsole, for a program with a window of text of its own (nano,
// vim): with these arguments, and no wrapper that waits at its end.
bool StartInTerminal(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& workDir);

} // namespace platform
