#include "platform/terminal.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "platform/exit_codes.h"
#include "platform/paths.h"
#include "platform/posix/detached_start.h"
#include "platform/posix/utf8_environment.h"
#include "platform/process.h"
#include "platform/system.h"

extern char** environ;

namespace platform {

namespace {

struct KnownTerminal {
    const char* name;
    // Goes between the terminal's options and the command; empty where the command follows the
    // options directly.
    std::vector<std::string> beforeCommand;
};

// Text in single quotes for the shell.
std::string Quoted(std::string_view text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// The program and its folder reach the script as $2 and $1, never as part of
// its text, so no name can change what the script does. A bare name would be
// looked up on PATH by the shell; "./" keeps it in the folder. Keys pressed
// while the program ran are dropped before the wait for Enter, or one of them
// would close the window on the output at once.
std::string WrapperScript()
{
    std::string script = "cd -- \"$1\" || exit\n"
                         "case \"$2\" in */*) program=\"$2\" ;; *) program=\"./$2\" ;; esac\n"
                         "\"$program\"\n"
                         "code=$?\n"
                         "case $code in\n";
    for (const ExitCodeMeaning& entry : ExitCodeMeanings())
        if (entry.code <= 255)
            script += std::to_string(entry.code) + ") shown=" + Quoted(ExitCodeText(entry.code)) + " ;;\n";
    script += "*) shown=$code ;;\n"
              "esac\n"
              "printf '\\n%s\\n' \"" + ProgramEndedLine("$shown") + "\"\n"
              "if [ -t 0 ] && settings=$(stty -g 2>/dev/null); then\n"
              "  stty -icanon -echo min 0 time 0 && cat > /dev/null\n"
              "  stty \"$settings\"\n"
              "fi\n"
              "read -r answer\n";
    return script;
}

constexpr const char* Utf8Locale = "C.UTF-8";

// The name of the terminal a path leads to: x-terminal-emulator is often a
// link to xterm or to one of its wrappers.
std::vector<std::string> NamesOf(const std::string& terminal)
{
    return {FileNamePart(terminal, PathStyle::Posix), FileNamePart(ResolvedPath(terminal), PathStyle::Posix)};
}

bool IsXterm(const std::string& terminal)
{
    static const std::string_view xterms[] = {"xterm", "uxterm", "lxterm"};
    for (const std::string& name : NamesOf(terminal))
        if (std::find(std::begin(xterms), std::end(xterms), name) != std::end(xterms))
            return true;
    return false;
}

// xterm's default bitmap font has no Polish letters, a TrueType face has; and
// without a scroll bar the output that ran past the window cannot be read.
std::vector<std::string> XtermOptions(const std::string& terminal)
{
    if (IsXterm(terminal))
        return {"-fa", "Monospace", "-fs", "11", "-sb"};
    return {};
}

// The option that names a terminal's window, for the terminals that have one
// taking the title as the next word.
std::string TitleOption(const std::string& terminal)
{
    if (IsXterm(terminal))
        return "-T";
    for (const std::string& name : NamesOf(terminal))
        if (name == "xfce4-terminal")
            return "-T";
    return {};
}

TerminalChoice Choice(const std::string& program, std::vector<std::string> beforeCommand)
{
    return TerminalChoice{program, std::move(beforeCommand), XtermOptions(program), TitleOption(program)};
}

// "pl_PL.UTF-8", "C.utf8", "sr_RS.UTF-8@latin": the code set stands between
// the period and any "@".
bool IsUtf8Locale(std::string_view name)
{
    const std::size_t period = name.find('.');
    if (period == std::string_view::npos)
        return false;
    // In "sr_RS.UTF-8@latin" the period is at 5 and the '@' at 11, so 11 - 5 - 1 = 5 characters
    // are taken: "UTF-8". Without an '@' the count is huge and substr stops at the end of the
    // name.
    std::string codeset(name.substr(period + 1, name.find('@', period) - period - 1));
    codeset.erase(std::remove(codeset.begin(), codeset.end(), '-'), codeset.end());
    // The lambda takes unsigned char because tolower is undefined for negative values other than
    // EOF.
    std::transform(codeset.begin(), codeset.end(), codeset.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return codeset == "utf8";
}

// The variable's entry, or end when it is not set.
std::vector<std::string>::iterator Find(std::vector<std::string>& environment, std::string_view name)
{
    return std::find_if(environment.begin(), environment.end(), [name](const std::string& variable) {
        // The '=' must follow at once, or LANG would match "LANGUAGE=pl". The size test comes
        // first so that the index is within the string.
        return variable.size() > name.size() && variable.compare(0, name.size(), name) == 0 &&
               variable[name.size()] == '=';
    });
}

// An empty value counts as unset, as the C library takes it.
std::string ValueOf(std::vector<std::string>& environment, std::string_view name)
{
    const auto found = Find(environment, name);
    return found == environment.end() ? std::string() : found->substr(name.size() + 1);
}

// Replaces an existing entry in place, so that setting a variable adds no second entry of the same
// name.
void Set(std::vector<std::string>& environment, std::string_view name, std::string_view value)
{
    std::string variable = std::string(name) + "=" + std::string(value);
    const auto found = Find(environment, name);
    if (found == environment.end())
        environment.push_back(std::move(variable));
    else
        *found = std::move(variable);
}

std::vector<std::string> CurrentEnvironment()
{
    std::vector<std::string> variables;
    for (char** variable = environ; *variable; ++variable)
        variables.emplace_back(*variable);
    return variables;
}

} // namespace

// LC_ALL overrides LC_CTYPE, which overrides LANG, so a set LC_ALL has to be replaced itself.
// Otherwise only LC_CTYPE changes and the other categories keep their language:
// LANG=pl_PL.ISO-8859-2 alone gains LC_CTYPE=C.UTF-8. With none of the three set, LC_CTYPE is
// added too.
std::vector<std::string> WithUtf8CharacterType(std::vector<std::string> environment)
{
    const std::string all = ValueOf(environment, "LC_ALL");
    if (!all.empty()) {
        if (!IsUtf8Locale(all))
            Set(environment, "LC_ALL", Utf8Locale);
        return environment;
    }
    std::string type = ValueOf(environment, "LC_CTYPE");
    if (type.empty())
        type = ValueOf(environment, "LANG");
    if (!IsUtf8Locale(type))
        Set(environment, "LC_CTYPE", Utf8Locale);
    return environment;
}

std::optional<TerminalChoice> FindTerminal()
{
    // $TERMINAL names one program; it is never split into words.
    const std::string chosen = EnvironmentVariable("TERMINAL");
    if (!chosen.empty()) {
        const std::string path = FindOnPath(chosen);
        // A choice that cannot be found is no error; the search goes on with the list below.
        if (!path.empty())
            return Choice(path, {"-e"});
    }
    // The order is the preference: the first one found on PATH is used.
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
            return Choice(path, terminal.beforeCommand);
    }
    return std::nullopt;
}

std::vector<std::string> TerminalArguments(const TerminalChoice& terminal, const std::string& program,
                                           const std::string& workDir)
{
    std::vector<std::string> arguments = terminal.options;
    if (!terminal.titleOption.empty())
        arguments.insert(arguments.end(), {terminal.titleOption, FileNamePart(program, PathStyle::Posix)});
    arguments.insert(arguments.end(), terminal.beforeCommand.begin(), terminal.beforeCommand.end());
    arguments.insert(arguments.end(), {"/bin/sh", "-c", WrapperScript(), "durvan-run", workDir, program});
    return arguments;
}

bool StartInTerminal(const std::string& program, const std::vector<std::string>& arguments,
                     const std::string& workDir)
{
    const std::optional<TerminalChoice> terminal = FindTerminal();
    if (!terminal)
        return false;
    std::vector<std::string> words = terminal->options;
    words.insert(words.end(), terminal->beforeCommand.begin(), terminal->beforeCommand.end());
    words.push_back(program);
    // Each argument stays a separate word, so spaces need no quoting here.
    words.insert(words.end(), arguments.begin(), arguments.end());
    StartDetachedWithEnvironment(terminal->program, words, workDir, WithUtf8CharacterType(CurrentEnvironment()));
    return true;
}

bool StartInConsole(const std::string& program, const std::string& workDir)
{
    const std::optional<TerminalChoice> terminal = FindTerminal();
    if (!terminal)
        return false;
    StartDetachedWithEnvironment(terminal->program, TerminalArguments(*terminal, program, workDir), workDir,
                                 WithUtf8CharacterType(CurrentEnvironment()));
    return true;
}

} // namespace platform
