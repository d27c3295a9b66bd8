// Any bytes as the compile log: the scanner stops at the first message of
// kind Fatal and picks the first of kind Error before it, else that one; the
// kind is found only where the compiler writes it; the cutter takes any line
// holding the kind's word; and the log check on the file shows the same
// result as the scan in memory. Messages are made only when a property
// breaks, as the checks run for every line.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "commands/compile.h"
#include "commands/compile_log.h"
#include "commands/message_kind.h"
#include "fuzz_support.h"
#include "globals/GlobalVar.h"
#include "support/scripted_toolkit.h"

namespace {

// The cutter adds three labels at most ("wiersz:", "kolumna:", "Komunikat: ").
constexpr std::size_t LabelRoom = 64;

bool Holds(const std::string& line, const char* word) { return line.find(word) != std::string::npos; }

void CheckCut(const std::string& line, const std::string& kind)
{
    const CutLine cut = CutCompilerLine(line, kind);
    if (cut.outcome != OutcomeMessage && cut.outcome != OutcomePosition)
        fuzz::Fail("cutting gives the outcome " + std::to_string(cut.outcome));
    if (cut.text.size() > line.size() + LabelRoom)
        fuzz::Fail("cutting made the line longer than its labels");
    if (!Holds(line, "(") && cut.outcome != OutcomeMessage)
        fuzz::Fail("a line without \"(\" was relabelled with a position");
    if (kind == "Fatal" && !Holds(line, "(")) {
        // Everything up to "Fatal" and the two characters after it goes.
        const std::size_t cutEnd = line.find(kind) + kind.size() + 2;
        const std::string_view expected = cutEnd < line.size() ? std::string_view(line).substr(cutEnd) : "";
        if (cut.text != expected)
            fuzz::Fail("\"" + line + "\" was cut to \"" + cut.text + "\"");
    }
}

// The line's kind as the classifier finds it, held to where the compiler
// writes one: its word with a colon after it, at the line's start (after a
// verbose level prefix) or after a position group's ") "; with the prefix
// anywhere, as a long name cut short runs into the word.
MessageKind CheckedKind(const std::string& line)
{
    const KindWord found = FindKindWord(line);
    if (found.kind == MessageKind::None)
        return found.kind;
    const std::size_t at = std::size_t(found.word.data() - line.data());
    const std::size_t end = at + found.word.size();
    if (at > line.size() || end >= line.size() || line[end] != ':')
        fuzz::Fail("\"" + line + "\": the kind's word is not in the line before a colon");
    constexpr std::size_t LevelPrefixLength = 9;
    const bool levelPrefix = line.size() > LevelPrefixLength && line[LevelPrefixLength - 1] == ':' &&
                             line.find_first_not_of("0123456789ABCDEFabcdef") == LevelPrefixLength - 1;
    if (!levelPrefix && at != 0 && !(at >= 2 && line.compare(at - 2, 2, ") ") == 0))
        fuzz::Fail("\"" + line + "\": a kind found where no message starts");
    return found.kind;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto lines = fuzz::ModelLines(std::string_view(reinterpret_cast<const char*>(data), size), false);

    CompileLogScanner scanner;
    bool fed = false, sawFatal = false;
    std::size_t longest = 0, firstError = 0, fatal = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::string& line = lines[i];
        longest = std::max(longest, line.size());
        const MessageKind kind = CheckedKind(line);
        if (kind == MessageKind::Error && firstError == 0)
            firstError = i + 1;
        fed = true;
        const bool more = scanner.Feed(line);
        if (kind == MessageKind::Fatal) {
            sawFatal = true;
            fatal = i + 1;
            if (more)
                fuzz::Fail("the scanner wants more lines after the Fatal message \"" + line + "\"");
            break;
        }
        if (!more)
            fuzz::Fail("the scanner stopped at \"" + line + "\", no Fatal message");
    }
    if (!fed)
        scanner.Feed(std::string());  // an empty log reads as one empty line
    const CutLine result = scanner.Result();
    if (result.outcome != OutcomeSuccess && result.outcome != OutcomeMessage && result.outcome != OutcomePosition)
        fuzz::Fail("the scanner gives the outcome " + std::to_string(result.outcome));
    if (sawFatal != (result.outcome != OutcomeSuccess))
        fuzz::Fail(sawFatal ? "a log with a Fatal message counts as a success"
                            : "a log without a Fatal message counts as failed");
    if (sawFatal) {
        const std::size_t shown = firstError != 0 ? firstError : fatal;
        if (result.logLine != shown || result.logText != lines[shown - 1])
            fuzz::Fail("the scanner shows line " + std::to_string(result.logLine) + ", not line " +
                       std::to_string(shown));
    }
    if (result.text.size() > longest + LabelRoom)
        fuzz::Fail("the scanner's text is longer than any line");

    // The same bytes as the log of a compiler that ended well.
    static ScriptedToolkit toolkit;
    toolkit.boxes.clear();
    WorkDir = fuzz::ScratchFolder();
    fuzz::WriteFile(WorkDir + CompileLogName, std::string_view(reinterpret_cast<const char*>(data), size));
    const int outcome = CheckCompileLog(CompilerRun::Ended);
    if (outcome != result.outcome)
        fuzz::Fail("the log check gives " + std::to_string(outcome) + ", the scan " + std::to_string(result.outcome));
    // Between the two may stand the other file the message names (a unit's).
    if (outcome == OutcomeSuccess ? !toolkit.boxes.empty()
                                  : toolkit.boxes.size() != 1 || !toolkit.boxes[0].text.starts_with(CompileMessages[outcome]) ||
                                        !toolkit.boxes[0].text.ends_with(result.text))
        fuzz::Fail(outcome == OutcomeSuccess ? "a successful log check showed a box"
                                             : "the log check did not show the scanned line in one box");

    for (const std::string& line : lines) {
        if (Holds(line, "Fatal"))
            CheckCut(line, "Fatal");
        if (Holds(line, "Error"))
            CheckCut(line, "Error");
    }
    return 0;
}
