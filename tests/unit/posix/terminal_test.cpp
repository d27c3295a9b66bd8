/*
 * Checks how a terminal emulator is chosen, which arguments it is given and what the shell wrapper
 * inside it does. The fixture points PATH at a private folder, so platform::FindTerminal sees only
 * the fake terminals a test puts there. Its choice goes to platform::TerminalArguments, which adds
 * the wrapper, the work folder and the program; platform::StartInConsole starts a terminal with
 * that same wrapper. Several tests run the wrapper for real and judge it by the files its
 * processes leave behind.
 */
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/terminal.h"
#include "support/temp_folder.h"

// POSIX leaves this declaration to the program. It is handed to posix_spawn so that the child gets
// the test's own PATH.
extern char** environ;

using Words = std::vector<std::string>;

namespace {

// The wrapper's last line for a program that ends with code 3, the code the Start script below
// returns.
constexpr const char* ExitLine =
    "Program zakończył działanie z kodem 3 (nie znaleziono ścieżki). Naciśnij Enter, aby zamknąć okno.";

// PATH, TERMINAL and the locale belong to the test while it runs.
class PosixTerminal : public ::testing::Test {
protected:
    // Saves the old values before changing anything. The locale variables are saved too, although
    // they are not changed here, because a later test sets them.
    void SetUp() override
    {
        // The if and else form the single statement of the loop. A variable that was not set is
        // stored as nullopt, which differs from one set to an empty text.
        for (const char* name : {"PATH", "TERMINAL", "LANG", "LC_ALL", "LC_CTYPE"})
            if (const char* value = std::getenv(name))
                saved_.push_back({name, value});
            else
                saved_.push_back({name, std::nullopt});
        unsetenv("TERMINAL");
        setenv("PATH", bin.c_str(), 1);
    }
    void TearDown() override
    {
        // A variable that was unset must be unset again: setting it to "" would leave the next
        // test with a different environment.
        for (const auto& [name, value] : saved_)
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
    }

    TempFolder folder;
    // Built from folder, so it must be declared after it. The path ends with a separator, and the
    // tests append names to it directly.
    const std::string bin = folder.MakeFolder("bin");

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

// Resolves links just as "pwd -P" does in the scripts, so the two agree even when the temporary
// folder is reached through a link. The path must exist, or canonical throws.
std::string RealPath(const std::string& path) { return std::filesystem::canonical(path).string(); }

} // namespace

// The cases pin the order: TERMINAL, x-terminal-emulator, xdg-terminal-exec, gnome-terminal,
// konsole, xfce4-terminal, xterm. Apart from the cases about TERMINAL, each one leaves out the
// terminals that would win earlier.
TEST_F(PosixTerminal, ChoiceOrderAndArgumentForms)
{
    const std::string elsewhere = folder.MakeFolder("elsewhere");
    folder.WriteScript("elsewhere/my-term", "");
    struct Case { const char* name; Words present; std::optional<std::string> terminal; std::string program; Words before; };
    const Words all = {"myterm", "x-terminal-emulator", "xdg-terminal-exec", "gnome-terminal", "konsole",
                       "xfce4-terminal", "xterm"};
    // In the "never split" case the whole text "xterm -e sh" is looked up as one name. No such
    // file exists, so TERMINAL is passed over and konsole wins; splitting the text would have
    // chosen xterm.
    for (const Case& c : std::vector<Case>{
             {"all present", all, std::nullopt, bin + "x-terminal-emulator", {"-e"}},
             {"TERMINAL first", all, "myterm", bin + "myterm", {"-e"}},
             {"TERMINAL as a path", all, elsewhere + "my-term", elsewhere + "my-term", {"-e"}},
             {"TERMINAL missing", all, "no-such-term", bin + "x-terminal-emulator", {"-e"}},
             {"TERMINAL empty", all, "", bin + "x-terminal-emulator", {"-e"}},
             {"TERMINAL is never split", {"konsole", "xterm"}, "xterm -e sh", bin + "konsole", {"-e"}},
             {"xdg-terminal-exec", {"xdg-terminal-exec", "gnome-terminal", "xterm"}, std::nullopt,
              bin + "xdg-terminal-exec", {}},
             {"gnome-terminal", {"gnome-terminal", "konsole", "xterm"}, std::nullopt, bin + "gnome-terminal", {"--"}},
             {"konsole", {"konsole", "xfce4-terminal", "xterm"}, std::nullopt, bin + "konsole", {"-e"}},
             {"xfce4-terminal", {"xfce4-terminal", "xterm"}, std::nullopt, bin + "xfce4-terminal", {"-x"}},
             {"xterm", {"xterm"}, std::nullopt, bin + "xterm", {"-e"}},
         }) {
        SCOPED_TRACE(c.name);
        // Empties the folder first, since a terminal left from the case before could win over the
        // expected one.
        for (const auto& entry : std::filesystem::directory_iterator(bin))
            std::filesystem::remove(entry.path());
        for (const std::string& name : c.present)
            folder.WriteScript("bin/" + name, "");
        if (c.terminal)
            setenv("TERMINAL", c.terminal->c_str(), 1);
        else
            unsetenv("TERMINAL");
        const std::optional<platform::TerminalChoice> choice = platform::FindTerminal();
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->program, c.program);
        EXPECT_EQ(choice->beforeCommand, c.before);
    }
}

TEST_F(PosixTerminal, NoTerminalWithoutAnExecutableOne)
{
    folder.Write("bin/x-terminal-emulator", ""); // not executable
    // A folder normally has its execute bits set, so a check of the permission alone would take it
    // for a terminal.
    folder.MakeFolder("bin/xterm");
    // A full path in TERMINAL is held to the same rule as a name found on PATH.
    setenv("TERMINAL", folder.File("bin/x-terminal-emulator").c_str(), 1);
    EXPECT_FALSE(platform::FindTerminal().has_value());

    const std::string marker = folder.File("ran");
    const std::string program = folder.WriteScript("prog", "touch '" + marker + "'\n");
    EXPECT_FALSE(platform::StartInConsole(program, folder.path()));
    EXPECT_FALSE(std::filesystem::exists(marker));
}

TEST_F(PosixTerminal, WrapperTakesProgramAndFolderAsArgumentsOnly)
{
    // Quotes, blanks, "$(...)" and backquotes would change the meaning of a script they were
    // pasted into. Neither path has to exist, because only the argument list is built here.
    const std::string program = "/tmp/a'b\"c $(touch x); `y`";
    const std::string workDir = "/tmp/work dir $HOME 'q'/";
    const Words words = platform::TerminalArguments({"/usr/bin/xterm", {"-e"}}, program, workDir);
    // The seven words are "-e", "/bin/sh", "-c", the script, "durvan-run", the folder and the
    // program.
    ASSERT_EQ(words.size(), 7u);
    EXPECT_EQ((Words{words[0], words[1], words[2]}), (Words{"-e", "/bin/sh", "-c"}));
    // After "sh -c script" the next word becomes $0, so "durvan-run" fills that place and the
    // script finds the folder in $1 and the program in $2.
    EXPECT_EQ((Words{words[4], words[5], words[6]}), (Words{"durvan-run", workDir, program}));
    // The script text must not contain parts of either path; they may reach it only as arguments.
    EXPECT_EQ(words[3].find("touch"), std::string::npos);
    EXPECT_EQ(words[3].find("work dir"), std::string::npos);

    // With no words before the command, the list starts with the shell itself and no empty word is
    // left in front.
    const Words bare = platform::TerminalArguments({"/usr/bin/xdg-terminal-exec", {}}, "p", "/w/");
    EXPECT_EQ(bare.front(), "/bin/sh");
}

// The wrapper runs for real: a fake terminal that only execs its arguments,
// the user's Enter given through a pipe.
TEST_F(PosixTerminal, WrapperRunsTheProgramInItsFolderAndWaitsForEnter)
{
    // Since exec replaces the fake terminal with the wrapper, the pid spawned below is the
    // wrapper's and waitpid gives the wrapper's own status.
    const std::string terminal = folder.WriteScript("bin/fake-term", "exec \"$@\"\n");
    const std::string workDir = folder.MakeFolder("Programy PAS; $(touch pwned)");
    const std::string marker = folder.File("marker");
    // Writes down the folder it runs in, then ends with 3, the code that ExitLine names.
    folder.WriteScript("Programy PAS; $(touch pwned)/Start", "pwd -P > '" + marker + "'\nexit 3\n");
    // A bare name is the program in the folder, never one found on PATH.
    folder.WriteScript("bin/Start", "echo wrong > '" + marker + "'\nexit 9\n");

    struct Case { const char* name; std::string program; };
    for (const Case& c : std::vector<Case>{{"full path", workDir + "Start"}, {"bare name", "Start"}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(marker);
        const Words words = platform::TerminalArguments({terminal, {}}, c.program, workDir);
        // The array only borrows its pointers, so terminal and words must live until the spawn has
        // returned. By convention the first entry is the program itself, and a null pointer must
        // end the array.
        std::vector<char*> argv{const_cast<char*>(terminal.c_str())};
        for (const std::string& word : words)
            argv.push_back(const_cast<char*>(word.c_str()));
        argv.push_back(nullptr);

        int input[2];
        ASSERT_EQ(pipe(input), 0);
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // The child reads its Enter from the pipe.
        posix_spawn_file_actions_adddup2(&actions, input[0], 0);
        // Without this the child would hold a write end of its own pipe and could never see the
        // end of its input.
        posix_spawn_file_actions_addclose(&actions, input[1]);
        // O_TRUNC starts the screen afresh, so the text of the first case cannot satisfy the
        // second.
        posix_spawn_file_actions_addopen(&actions, 1, folder.File("screen").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        pid_t pid = -1;
        ASSERT_EQ(posix_spawn(&pid, terminal.c_str(), &actions, nullptr, argv.data(), environ), 0);
        posix_spawn_file_actions_destroy(&actions);
        close(input[0]);

        // The marker shows that the program has started, so the wrapper should soon be waiting for
        // Enter.
        ASSERT_TRUE(WaitForFile(marker));
        int status = 0;
        // Gives a wrapper that does not wait the time to end. With WNOHANG, waitpid returns 0 as
        // long as the child is still running.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_EQ(waitpid(pid, &status, WNOHANG), 0) << "the window closed without waiting for Enter";
        ASSERT_EQ(write(input[1], "\n", 1), 1);
        close(input[1]);
        bool ended = false;
        // Tries up to 500 times, 10 ms apart, so about five seconds. A blocking wait would hang
        // the whole test run if the wrapper never ended.
        for (int i = 0; i < 500 && !ended; ++i) {
            ended = waitpid(pid, &status, WNOHANG) == pid;
            if (!ended)
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A stuck wrapper is killed and reaped, so that no process outlives the failed test.
        if (!ended) {
            kill(pid, SIGKILL);
            waitpid(pid, &status, 0);
        }
        ASSERT_TRUE(ended) << "Enter did not close the window";
        // The wrapper itself ends with 0 although the program ended with 3: that code is shown on
        // the screen, not passed on.
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        // Read only after the wrapper has ended, when the script's output is complete.
        EXPECT_EQ(ReadWholeFile(marker), RealPath(workDir) + "\n");
        EXPECT_NE(ReadWholeFile(folder.File("screen")).find(std::string("\n") + ExitLine + "\n"), std::string::npos)
            << ReadWholeFile(folder.File("screen"));
    }
    EXPECT_FALSE(std::filesystem::exists(folder.File("pwned")));
    EXPECT_FALSE(std::filesystem::exists(workDir + "pwned"));
}

// The last line says what the runtime's code means; Enter is already waiting.
TEST_F(PosixTerminal, WrapperExplainsTheRuntimesExitCodes)
{
    const std::string terminal = folder.WriteScript("bin/fake-term", "exec \"$@\"\n");
    const std::string workDir = folder.MakeFolder("work");
    struct Case { int code; std::string shown; };
    // Codes 200 and 216 are shown with their meaning in brackets, while 7 and 0 appear as bare
    // numbers.
    for (const Case& c : std::vector<Case>{{200, "200 (dzielenie przez zero)"}, {216, "216 (naruszenie ochrony pamięci)"},
                                           {7, "7"}, {0, "0"}}) {
        SCOPED_TRACE(c.code);
        const std::string program = folder.WriteScript("work/Start", "exit " + std::to_string(c.code) + "\n");
        std::string words = "'" + terminal + "'";
        for (const std::string& word : platform::TerminalArguments({terminal, {}}, program, workDir)) {
            std::string quoted;
            // Inside single quotes the shell has no escape, so each quote closes the text, adds an
            // escaped quote and opens it again: a'b becomes 'a'\''b'.
            for (const char ch : word)
                quoted += ch == '\'' ? std::string("'\\''") : std::string(1, ch);
            words += " '" + quoted + "'";
        }
        const std::string screen = folder.File("screen");
        // The echo supplies the Enter. A pipeline's status is that of its last command, here the
        // wrapper, so 0 is expected even when the program ends with 200.
        ASSERT_EQ(std::system(("echo | " + words + " > '" + screen + "'").c_str()), 0);
        EXPECT_EQ(ReadWholeFile(screen), "\nProgram zakończył działanie z kodem " + c.shown +
                                             ". Naciśnij Enter, aby zamknąć okno.\n");
    }
}

TEST_F(PosixTerminal, StartInConsoleStartsTheChosenTerminalWithTheWrapper)
{
    const std::string record = folder.File("terminal-args");
    // Writes its arguments one to a line, then drops the leading "-e" and runs the rest as a
    // terminal would.
    const std::string terminal = folder.WriteScript(
        "bin/my term", "for a in \"$@\"; do printf '%s\\n' \"$a\"; done > '" + record + "'\nshift\nexec \"$@\"\n");
    // The name contains a blank and must still be looked up as one file name.
    setenv("TERMINAL", "my term", 1);
    const std::string workDir = folder.MakeFolder("work");
    const std::string marker = folder.File("marker");
    // Only the shell's own commands: PATH holds nothing but the fake terminals.
    const std::string program = folder.WriteScript("work/Start", "pwd -P > '" + marker + "'\n");

    ASSERT_TRUE(platform::StartInConsole(program, workDir));
    // StartInConsole reports only that the terminal was started, so the program's marker has to be
    // awaited.
    ASSERT_TRUE(WaitForFile(marker));
    EXPECT_EQ(ReadWholeFile(marker), RealPath(workDir) + "\n");
    // Already complete at this point: the fake terminal finishes the list before it runs the
    // wrapper, and the marker comes later still.
    const std::string words = ReadWholeFile(record);
    // Searching backwards from position 0 can match only at the start of the text, so this checks
    // the first three words.
    EXPECT_EQ(words.rfind("-e\n/bin/sh\n-c\n", 0), 0u) << words;
    EXPECT_NE(words.find("\ndurvan-run\n" + workDir + "\n" + program + "\n"), std::string::npos) << words;
}

// xterm's own bitmap font lacks Polish letters, so xterm and the wrappers that
// run it get a TrueType face, found through links such as x-terminal-emulator.
TEST_F(PosixTerminal, XtermAndItsWrappersGetATrueTypeFace)
{
    const Words face = {"-fa", "Monospace", "-fs", "11", "-sb"};
    // This folder is not on PATH, so its programs can be reached only through the link made below.
    const std::string elsewhere = folder.MakeFolder("alternatives");
    for (const char* name : {"xterm", "lxterm", "konsole"})
        folder.WriteScript(std::string("alternatives/") + name, "");
    struct Case { const char* name; std::string link; std::optional<std::string> terminal; Words options; };
    // The link's target decides, not its name: x-terminal-emulator gets the face when it leads to
    // xterm or lxterm and no options when it leads to konsole.
    for (const Case& c : std::vector<Case>{
             {"xterm", "", std::nullopt, face},
             {"uxterm through TERMINAL", "", "uxterm", face},
             {"x-terminal-emulator leading to xterm", elsewhere + "xterm", std::nullopt, face},
             {"x-terminal-emulator leading to lxterm", elsewhere + "lxterm", std::nullopt, face},
             {"x-terminal-emulator leading to konsole", elsewhere + "konsole", std::nullopt, {}},
             {"gnome-terminal", "", "gnome-terminal", {}}}) {
        SCOPED_TRACE(c.name);
        for (const auto& entry : std::filesystem::directory_iterator(bin))
            std::filesystem::remove(entry.path());
        for (const char* name : {"xterm", "uxterm", "gnome-terminal"})
            folder.WriteScript(std::string("bin/") + name, "");
        if (!c.link.empty())
            std::filesystem::create_symlink(c.link, bin + "x-terminal-emulator");
        else
            std::filesystem::remove(bin + "x-terminal-emulator");
        if (c.terminal)
            setenv("TERMINAL", c.terminal->c_str(), 1);
        else
            unsetenv("TERMINAL");
        // In the plain xterm case gnome-terminal has to go, because it comes before xterm in the
        // order of choice.
        if (!c.terminal && c.link.empty())
            std::filesystem::remove(bin + "gnome-terminal");
        const std::optional<platform::TerminalChoice> choice = platform::FindTerminal();
        ASSERT_TRUE(choice.has_value());
        EXPECT_EQ(choice->options, c.options) << choice->program;
        // The face and the title naming the program come before the command,
        // which ends xterm's options.
        const Words words = platform::TerminalArguments(*choice, "/w/Start", "/w/");
        // For xterm the expected start is the five face options, then "-T", "Start", "-e" and
        // "/bin/sh", nine words in all. Without options the title is left out too, and only the
        // last two remain.
        Words start = c.options;
        if (!c.options.empty())
            start.insert(start.end(), {"-T", "Start"});
        // This holds for gnome-terminal as well: it is named through TERMINAL here, and such a
        // terminal is given "-e", not the "--" it gets when found on PATH.
        start.insert(start.end(), {"-e", "/bin/sh"});
        EXPECT_EQ(Words(words.begin(), words.begin() + start.size()), start) << choice->program;
    }
}

// The terminal and the program in it see a UTF-8 character type, whatever
// the user's locale; the rest of the environment is theirs.
TEST_F(PosixTerminal, TheTerminalStartsWithAUtf8CharacterType)
{
    const std::string record = folder.File("terminal-env");
    // The form ${LC_ALL-unset} prints "unset" only for a variable that does not exist, so an empty
    // value would show up as a difference. This xterm just records its environment and runs
    // nothing.
    folder.WriteScript("bin/xterm", "printf '%s|%s|%s|%s\\n' \"${LC_ALL-unset}\" \"${LC_CTYPE-unset}\" \"$LANG\" "
                                    "\"$DURVAN_SEEN\" > '" + record + "'\n");
    const std::string workDir = folder.MakeFolder("work");
    const std::string program = folder.WriteScript("work/Start", "");
    struct Case { const char* name; std::optional<std::string> all, type, lang; std::string seen; };
    // When LANG is not UTF-8, LC_CTYPE is added and LANG stays as it was. LC_ALL outranks both, so
    // in the last case it has to be replaced itself.
    for (const Case& c : std::vector<Case>{
             {"C locale", std::nullopt, std::nullopt, "C", "unset|C.UTF-8|C|tak"},
             {"Polish in ISO 8859-2", std::nullopt, std::nullopt, "pl_PL", "unset|C.UTF-8|pl_PL|tak"},
             {"Polish in UTF-8 kept", std::nullopt, std::nullopt, "pl_PL.UTF-8", "unset|unset|pl_PL.UTF-8|tak"},
             {"LC_ALL overrides a UTF-8 LANG", "C", std::nullopt, "pl_PL.UTF-8", "C.UTF-8|unset|pl_PL.UTF-8|tak"}}) {
        SCOPED_TRACE(c.name);
        // A record left from the case before would end the wait below at once.
        std::filesystem::remove(record);
        c.all ? setenv("LC_ALL", c.all->c_str(), 1) : unsetenv("LC_ALL");
        c.type ? setenv("LC_CTYPE", c.type->c_str(), 1) : unsetenv("LC_CTYPE");
        c.lang ? setenv("LANG", c.lang->c_str(), 1) : unsetenv("LANG");
        // Stands for the rest of the user's environment, which must reach the terminal unchanged.
        setenv("DURVAN_SEEN", "tak", 1);
        ASSERT_TRUE(platform::StartInConsole(program, workDir));
        ASSERT_TRUE(WaitForFile(record));
        EXPECT_EQ(ReadWholeFile(record), c.seen + "\n");
    }
    // Not among the variables that the fixture restores, so it is removed by hand.
    unsetenv("DURVAN_SEEN");
}
