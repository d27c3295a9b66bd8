#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/compile.h"
#include "commands/compile_log.h"
#include "globals/GlobalVar.h"
#include "platform/system.h"
#include "support/fresh_globals.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

namespace {

const std::string CompileCaption = " Błąd kompilacji!";

// ReadWholeFile opens in binary mode, so CR, CRLF and Ctrl-Z in a stored log reach the test
// unchanged on Windows too.
std::string Fixture(const std::string& name) { return ReadWholeFile(std::string(DURVAN_FIXTURES) + "/logs/" + name); }

class CompileLogCheck : public FreshWorkFolder {
protected:
    ScriptedToolkit ui;
};

TEST(CutCompilerLine, PositionBeforeTheKindIsRelabelledElseOnlyTheMessageStays)
{
    // text is what follows the box's prefix. With a position, the blank after the kind's colon
    // stays, which makes two blanks after "Komunikat:"; a line that ends at the kind leaves one.
    // Without a position that blank goes: "Fatal: Compilation aborted" gives "Compilation
    // aborted".
    struct Case { std::string line, kind; int outcome; std::string text; };
    const std::vector<Case> cases{
        // The two documented examples, two blanks after "Komunikat:" included.
        {"Start.pas(12,7) Fatal: Unexpected end of file", "Fatal", OutcomePosition,
         "(wiersz:12,kolumna:7) Komunikat:  Unexpected end of file"},
        {"Fatal: Compilation aborted", "Fatal", OutcomeMessage, "Compilation aborted"},
        // fpc -vv puts the message number in front.
        {"10000001:Start.pas(2,6) Fatal: Syntax error", "Fatal", OutcomePosition,
         "(wiersz:2,kolumna:6) Komunikat:  Syntax error"},
        {"10000001:Start.pas(5) Fatal: There were 1 errors", "Fatal", OutcomePosition,
         "(wiersz:5) Komunikat:  There were 1 errors"},
        {"10000002:Start.pas(3,3) Error: Identifier not found \"x\"", "Error", OutcomePosition,
         "(wiersz:3,kolumna:3) Komunikat:  Identifier not found \"x\""},
        {"Error: Illegal parameter: -Q", "Error", OutcomeMessage, "Illegal parameter: -Q"},
        // A "(" elsewhere, or a group that is no position, gets no labels.
        {"Fatal: Can't open file (x)", "Fatal", OutcomeMessage, "Can't open file (x)"},
        {"10000001:Fatal: Cannot open file \"My (1).pas\"", "Fatal", OutcomeMessage, "Cannot open file \"My (1).pas\""},
        {"Start.pas(2,6)  Fatal: two blanks", "Fatal", OutcomeMessage, "two blanks"},
        {"Start.pas(2,6)Fatal: no blank", "Fatal", OutcomeMessage, "no blank"},
        {"Start.pas(a,b) Fatal: letters", "Fatal", OutcomeMessage, "letters"},
        {"Start.pas(1,2,3) Fatal: three numbers", "Fatal", OutcomeMessage, "three numbers"},
        {"Start.pas(,4) Fatal: no row", "Fatal", OutcomeMessage, "no row"},
        {"Start.pas(4,) Fatal: no column", "Fatal", OutcomeMessage, "no column"},
        {"Start.pas() Fatal: empty", "Fatal", OutcomeMessage, "empty"},
        {"Start.pas(2,6 Fatal: unclosed", "Fatal", OutcomeMessage, "unclosed"},
        {"Start.pas 2,6) Fatal: unopened", "Fatal", OutcomeMessage, "unopened"},
        {"(2,6) Fatal: position first", "Fatal", OutcomePosition, "(wiersz:2,kolumna:6) Komunikat:  position first"},
        // The kind in a file name before the position is not the message kind.
        {"Fatal.pas(1,9) Fatal: named so", "Fatal", OutcomePosition, "(wiersz:1,kolumna:9) Komunikat:  named so"},
        // A line that ends at the kind or right after it leaves nothing.
        {"Fatal", "Fatal", OutcomeMessage, ""},
        {"Fatal:", "Fatal", OutcomeMessage, ""},
        {"10000001:Fatal: ", "Fatal", OutcomeMessage, ""},
        {"Start.pas(2,6) Fatal", "Fatal", OutcomePosition, "(wiersz:2,kolumna:6) Komunikat: "},
        {"Start.pas(2,6) Fatal:", "Fatal", OutcomePosition, "(wiersz:2,kolumna:6) Komunikat: "},
    };
    for (const Case& c : cases) {
        const CutLine cut = CutCompilerLine(c.line, c.kind);
        // The line is added to the failure text, since all the cases share this statement.
        EXPECT_EQ(cut.outcome, c.outcome) << c.line;
        EXPECT_EQ(cut.text, c.text) << c.line;
    }
}

TEST(CutCompilerLine, PositionNumbersAreKeptWhereTheyCanBeUsed)
{
    // 0 stands for a number that is absent or of no use. "(0,4)" loses its column along with the
    // row, while "(3,99999999999)" keeps row 3, as only its column is beyond an int. "(007,08)" is
    // read as decimal 7 and 8, not as octal.
    struct Case { std::string line; int row, column; };
    for (const Case& c : std::vector<Case>{
             {"10000001:Start.pas(2,6) Fatal: Syntax error", 2, 6},
             {"Start.pas(5) Fatal: There were 1 errors", 5, 0},
             {"Fatal: Compilation aborted", 0, 0},
             {"Start.pas(0,4) Fatal: no such row", 0, 0},
             {"Start.pas(99999999999,3) Fatal: row beyond int", 0, 0},
             {"Start.pas(3,99999999999) Fatal: column beyond int", 3, 0},
             {"Start.pas(007,08) Fatal: leading zeros", 7, 8}}) {
        const CutLine cut = CutCompilerLine(c.line, "Fatal");
        EXPECT_EQ(cut.row, c.row) << c.line;
        EXPECT_EQ(cut.column, c.column) << c.line;
    }
}

TEST(CompileLogScanner, WantsNoLineAfterTheFirstFatalLine)
{
    // Feed returns true while it wants more lines, so a reader can stop at the first false.
    CompileLogScanner scanner;
    EXPECT_TRUE(scanner.Feed("FPC bug report file"));
    EXPECT_TRUE(scanner.Feed("10000008:Start.pas(4,12) Warning: Variable \"a\" does not seem to be initialized"));
    EXPECT_FALSE(scanner.Feed("10000001:Fatal: First"));
    // A line fed after the end must change nothing. This one has a position, so taking it would
    // show in the outcome as well as in the text.
    EXPECT_FALSE(scanner.Feed("10000002:Start.pas(3,3) Error: Later"));
    const CutLine result = scanner.Result();
    EXPECT_EQ(result.outcome, OutcomeMessage);
    EXPECT_EQ(result.text, "First");
    // Lines count from 1, and those that are not shown count too, so the fatal line, fed third, is
    // 3.
    EXPECT_EQ(result.logLine, 3u);
    // logText keeps the whole line with its message number, while text holds just the message.
    EXPECT_EQ(result.logText, "10000001:Fatal: First");
}

// The editor and the report go where the box pointed; a box without a log
// line, or none, leaves no place.
TEST_F(CompileLogCheck, TheShownLineIsRememberedWithItsPlace)
{
    // logLine 0 with an empty logText means that no line was shown. Column 0 beside a row is a
    // position without a column, as in "(4)".
    struct Case { std::string fixture; int row, column; std::size_t logLine; std::string logText; };
    const std::vector<Case> cases{
        {"fpc_skeleton_whole.txt", 2, 6, 874,
         "10000001:Start.pas(2,6) Fatal: Syntax error, \"identifier\" expected but \":\" found"},
        {"fpc_two_errors.txt", 3, 3, 11, "10000002:Start.pas(3,3) Error: Identifier not found \"x\""},
        {"crlf_undeclared_identifier.txt", 3, 3, 11, "10000002:Start.pas(3,3) Error: Identifier not found \"x\""},
        {"fpc_unexpected_end_of_file.txt", 4, 0, 11, "10000001:Start.pas(4) Fatal: Unexpected end of file"},
        {"fpc_cannot_open_file.txt", 0, 0, 10, "10000001:Fatal: Cannot open file \"Nosuch.pas\""},
        {"fpc_success_with_warning.txt", 0, 0, 0, ""},
    };
    SourceFileName = "Start.pas";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fixture);
        // Old values are put in first, so a field that the check leaves alone is noticed, above
        // all in the last case, where each of them has to be cleared.
        ShownCompileError = {"/stale/Old.pas", 9, 9, 9, "stale"};
        work.Write("fpcdebug.txt", Fixture(c.fixture));
        CheckCompileLog(CompilerRun::Ended);
        // The source is the full path in the work folder, not the bare SourceFileName, and empty
        // when no line was shown.
        EXPECT_EQ(ShownCompileError.source, c.logLine ? work.File("Start.pas") : "");
        EXPECT_EQ(ShownCompileError.row, c.row);
        EXPECT_EQ(ShownCompileError.column, c.column);
        EXPECT_EQ(ShownCompileError.logLine, c.logLine);
        EXPECT_EQ(ShownCompileError.logText, c.logText);
    }
    // No log in time: the box names the source, not a line.
    ShownCompileError = {"/stale/Old.pas", 9, 9, 9, "stale"};
    // Takes away the log that the last case left, which would otherwise be read once more.
    std::filesystem::remove(work.File("fpcdebug.txt"));
    EXPECT_EQ(CheckCompileLog(CompilerRun::Ended), OutcomeNotCompiled);
    EXPECT_EQ(ShownCompileError.source, "");
}

// Each log is read from the working folder as the compiler left it.
TEST_F(CompileLogCheck, FixtureLogsGiveTheirOutcomeAndBox)
{
    struct Case { std::string fixture; int outcome; std::string box; };
    const std::vector<Case> cases{
        {"example_position.txt", OutcomePosition, "Błąd(wiersz:12,kolumna:7) Komunikat:  Unexpected end of file"},
        {"example_no_position.txt", OutcomeMessage, "Komunikat kompilatora: Compilation aborted"},
        {"fpc_skeleton_whole.txt", OutcomePosition,
         "Błąd(wiersz:2,kolumna:6) Komunikat:  Syntax error, \"identifier\" expected but \":\" found"},
        {"fpc_undeclared_identifier.txt", OutcomePosition, "Błąd(wiersz:3,kolumna:3) Komunikat:  Identifier not found \"x\""},
        {"crlf_undeclared_identifier.txt", OutcomePosition,
         "Błąd(wiersz:3,kolumna:3) Komunikat:  Identifier not found \"x\""},
        {"fpc_two_errors.txt", OutcomePosition, "Błąd(wiersz:3,kolumna:3) Komunikat:  Identifier not found \"x\""},
        {"fpc_error_naming_fatal.txt", OutcomePosition,
         "Błąd(wiersz:3,kolumna:3) Komunikat:  Identifier not found \"Fatality\""},
        {"fpc_unit_not_found.txt", OutcomePosition,
         "Błąd(wiersz:2,kolumna:6) Komunikat:  Can't find unit nosuchunit used by Start"},
        {"fpc_cannot_open_file.txt", OutcomeMessage, "Komunikat kompilatora: Cannot open file \"Nosuch.pas\""},
        {"fpc_unexpected_end_of_file.txt", OutcomePosition, "Błąd(wiersz:4) Komunikat:  Unexpected end of file"},
        {"fpc_linker_not_found.txt", OutcomePosition,
         "Błąd(wiersz:4,kolumna:1) Komunikat:  Util ld not found, switching to external linking"},
        {"fatal_without_position.txt", OutcomeMessage, "Komunikat kompilatora: Unexpected end of file"},
        {"fatal_line_ends_after_colon.txt", OutcomePosition, "Błąd(wiersz:2,kolumna:6) Komunikat: "},
        // The word inside a note is no kind: the summary line is the first fatal one.
        {"fatal_inside_word.txt", OutcomePosition,
         "Błąd(wiersz:5) Komunikat:  There were 1 errors compiling module, stopping"},
        {"two_fatal_lines.txt", OutcomeMessage, "Komunikat kompilatora: First fatal line"},
        {"ctrl_z_inside_line.txt", OutcomePosition, "Błąd(wiersz:7,kolumna:2) Komunikat:  Shown from the next line"},
        // Lone CRs are dropped, so the whole file is one line: an error, with
        // the fatal message inside its text.
        {"cr_only.txt", OutcomeSuccess, ""},
        {"fpc_success_with_warning.txt", OutcomeSuccess, ""},
        // The kinds' words in a file name, an option line or a note.
        {"fpc_source_named_fatal.txt", OutcomeSuccess, ""},
        {"fpc_note_naming_fatal.txt", OutcomeSuccess, ""},
        {"fpc_polish_note_naming_fatal.txt", OutcomeSuccess, ""},
        // The compiler's messages in Polish.
        {"fpc_polish_two_errors.txt", OutcomePosition,
         "Błąd(wiersz:4,kolumna:3) Komunikat:  Nie odnaleziono identyfikatora x"},
        {"fpc_polish_unexpected_end_of_file.txt", OutcomePosition,
         "Błąd(wiersz:4) Komunikat:  Błąd składni, oczekiwano ; ale napotkano end of file"},
        {"error_without_fatal.txt", OutcomeSuccess, ""},
        {"fatal_other_letter_cases.txt", OutcomeSuccess, ""},
        {"ctrl_z_at_line_start.txt", OutcomeSuccess, ""},
        {"empty.txt", OutcomeSuccess, ""},
    };
    for (const Case& c : cases) {
        const std::string log = Fixture(c.fixture);
        ASSERT_TRUE(!log.empty() || c.fixture == "empty.txt") << c.fixture;
        work.Write("fpcdebug.txt", log);
        ui.boxes.clear();
        EXPECT_EQ(CheckCompileLog(CompilerRun::Ended), c.outcome) << c.fixture;
        if (c.box.empty()) {
            EXPECT_TRUE(ui.boxes.empty()) << c.fixture;
            continue;
        }
        ASSERT_EQ(ui.boxes.size(), 1u) << c.fixture;
        EXPECT_EQ(ui.boxes[0].text, c.box) << c.fixture;
        EXPECT_EQ(ui.boxes[0].caption, CompileCaption) << c.fixture;
        EXPECT_EQ(ui.boxes[0].flags, toolkit::WarningBox) << c.fixture;
        // The log stays for the report window.
        EXPECT_EQ(work.Read("fpcdebug.txt"), log) << c.fixture;
    }
}

TEST_F(CompileLogCheck, FailedCompilerWithoutFatalLineIsNoSuccess)
{
    SourceFileName = "Zadanie 1.pas";
    work.Write("fpcdebug.txt", Fixture("fpc_success_with_warning.txt"));
    EXPECT_EQ(CheckCompileLog(CompilerRun::Failed), OutcomeNotCompiled);
    SourceFileName = "Start.pas";
    work.Write("fpcdebug.txt", Fixture("fpc_unit_not_found.txt"));
    EXPECT_EQ(CheckCompileLog(CompilerRun::Failed), OutcomePosition);
    ASSERT_EQ(ui.boxes.size(), 2u);
    EXPECT_EQ(ui.boxes[0].text, "Nie można skompilować: Zadanie 1.pas");
    EXPECT_EQ(ui.boxes[0].caption, CompileCaption);
    EXPECT_EQ(ui.boxes[1].text, "Błąd(wiersz:2,kolumna:6) Komunikat:  Can't find unit nosuchunit used by Start");
}

TEST_F(CompileLogCheck, MissingLogIsNotCompiled)
{
    // Something with the log's name exists, so looking for the name alone would not be enough to
    // notice that there is no log.
    work.MakeFolder("fpcdebug.txt");  // a folder is no log
    // NotWatched has to be last: the check after the loop measures from the LogWaitStart that this
    // run leaves behind.
    for (const CompilerRun run : {CompilerRun::Ended, CompilerRun::Failed, CompilerRun::NotWatched}) {
        ui.boxes.clear();
        EXPECT_EQ(CheckCompileLog(run), OutcomeNotCompiled);
        ASSERT_EQ(ui.boxes.size(), 1u);
        // The test sets no SourceFileName; Start.pas is what it holds after the reset in SetUp.
        EXPECT_EQ(ui.boxes[0].text, "Nie można skompilować: Start.pas");
        EXPECT_EQ(ui.boxes[0].caption, CompileCaption);
    }
    // Unwatched, the open phase ran out its whole limit before giving up.
    EXPECT_TRUE(WaitTimedOut(LogOpenLimit));
}

TEST_F(CompileLogCheck, UnwatchedLogThatIsThereIsReadAtOnce)
{
    work.Write("fpcdebug.txt", Fixture("fpc_undeclared_identifier.txt"));
    // Read before the check, so a LogWaitStart at or after it must have been set by this call and
    // not by an earlier test.
    const double before = platform::MonotonicDays();
    EXPECT_EQ(CheckCompileLog(CompilerRun::NotWatched), OutcomePosition);
    // The phases ran; the open phase is the later one.
    EXPECT_GE(LogWaitStart, before);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Błąd(wiersz:3,kolumna:3) Komunikat:  Identifier not found \"x\"");
}

TEST(WaitTimedOut, TrueOnlyOnceMoreThanTheLimitHasPassed)
{
    // Both times are in days, so 1.0 is a whole day. With 0, only the moment between setting the
    // start and checking it has passed, far less than LogOpenLimit. A negative startedAgo puts the
    // start ahead of the clock; the time passed is then below zero and exceeds no limit.
    struct Case { double startedAgo, limit; bool timedOut; };
    for (const Case& c : std::vector<Case>{
             {2 * LogAppearLimit, LogAppearLimit, true},
             {1.0, LogOpenLimit, true},          // yesterday, across midnight
             {0, LogOpenLimit, false},
             {-LogOpenLimit, LogAppearLimit, false}, // a start in the future
         }) {
        // The start is moved back instead of waiting, so the test takes no real time.
        LogWaitStart = platform::MonotonicDays() - c.startedAgo;
        EXPECT_EQ(WaitTimedOut(c.limit), c.timedOut) << c.startedAgo << " " << c.limit;
    }
    // This test has no fixture whose TearDown would reset the globals, so it does so itself.
    ResetGlobalPaths();
}

// A clock for the waits that moves 1 ms a reading and, like a wall clock at
// the autumn change, steps an hour back at its fifth reading.
int clockReadings = 0;
// The clock counts in days, and a day has 24 * 60 * 60 * 1000 = 86400000 ms.
constexpr double Millisecond = 1.0 / 86400000;
// Far more than the 950 or so readings both waits need, and far fewer than the 3600000 that an
// hour takes at 1 ms each.
constexpr int ReadingsBeforeGivingUp = 100000;

double ClockSteppingBack()
{
    ++clockReadings;
    // A wait that would go on for the hour ends the test instead.
    if (clockReadings > ReadingsBeforeGivingUp)
        return 1e6;
    // Reading 4 is 45000 days and 4 ms; reading 5 is 45000 days and 5 ms less an hour, so 3599999
    // ms earlier than the one before. After that the clock moves on by 1 ms a reading again.
    return 45000.0 + clockReadings * Millisecond - (clockReadings >= 5 ? 1.0 / 24 : 0);
}

// Both waits for an unwatched log end by their own limits on the clock they
// are given (86.4 ms and 864 ms, one reading a millisecond), whatever step
// that clock takes back, instead of waiting for the hour to pass again.
TEST_F(CompileLogCheck, TheWaitsEndByTheirLimitsWhenTheClockStepsBack)
{
    // The step back comes at the fifth reading counted from here, so a repeated run in the same
    // process has to start at zero too.
    clockReadings = 0;
    EXPECT_EQ(CheckCompileLog(CompilerRun::NotWatched, ClockSteppingBack), OutcomeNotCompiled);
    // The limits make 86.4 + 864 = 950.4 readings, so 951 to 969 pass. Fewer would mean that a
    // wait gave up early, for instance at the step. A wait that sat out the hour would reach
    // ReadingsBeforeGivingUp and break the upper bound.
    EXPECT_GT(clockReadings, 86 + 864);
    EXPECT_LT(clockReadings, 86 + 864 + 20);
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Nie można skompilować: Start.pas");
}

TEST(ShowCompileError, PrefixFromTheTableThenTheText)
{
    ScriptedToolkit ui;
    struct Case { int outcome; std::string text, box; };
    // The outcomes are written as plain numbers, which ties each number to its prefix. "Błąd" has
    // no blank after it, because the text of a position starts with its own bracket, as in
    // "Błąd(wiersz:4)".
    const std::vector<Case> cases{
        {1, "x", "Nie można odnaleźć pliku: x"},
        {2, "x", "Nie można otworzyć pliku: x"},
        {3, "x", "Komunikat kompilatora: x"},
        {4, "(x)", "Błąd(x)"},
        {5, "Start.pas", "Nie można skompilować: Start.pas"},
    };
    for (const Case& c : cases) {
        ui.boxes.clear();
        ShowCompileError(c.outcome, c.text);
        ASSERT_EQ(ui.boxes.size(), 1u) << c.outcome;
        EXPECT_EQ(ui.boxes[0].text, c.box);
        EXPECT_EQ(ui.boxes[0].caption, CompileCaption);
        EXPECT_EQ(ui.boxes[0].flags, toolkit::WarningBox);
    }
    ui.boxes.clear();
    // Numbers outside the table, here 0 and -1, have no prefix and must show no box at all.
    ShowCompileError(0, "x");
    ShowCompileError(-1, "x");
    EXPECT_TRUE(ui.boxes.empty());
}

} // namespace
