// Any bytes as the compile log: the scanner picks its line and stops at the
// first line of kind Fatal, the cutter takes any line holding the kind, and
// the log check on the file shows the same result as the scan in memory.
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
    fuzz::Check(cut.outcome == OutcomeMessage || cut.outcome == OutcomePosition,
                "cutting gives the outcome " + std::to_string(cut.outcome));
    fuzz::Check(cut.text.size() <= line.size() + LabelRoom, "cutting made the line longer than its labels");
    if (!Holds(line, "("))
        fuzz::Check(cut.outcome == OutcomeMessage, "a line without \"(\" was relabelled with a position");
    if (kind == "Fatal" && !Holds(line, "(")) {
        // Everything up to "Fatal" and the two characters after it goes.
        const std::size_t cutEnd = line.find(kind) + kind.size() + 2;
        const std::string expected = cutEnd < line.size() ? line.substr(cutEnd) : std::string();
        fuzz::Check(cut.text == expected, "\"" + line + "\" was cut to \"" + cut.text + "\"");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const auto lines = fuzz::ModelLines(std::string_view(reinterpret_cast<const char*>(data), size), false);

    CompileLogScanner scanner;
    bool fed = false, sawFatal = false, sawKind = false;
    std::size_t longest = 0;
    for (const std::string& line : lines) {
        longest = std::max(longest, line.size());
        const bool fatal = KindOfLine(line) == MessageKind::Fatal;
        sawFatal = sawFatal || fatal;
        // Neither language's word for the two kinds, no failed compile.
        sawKind = sawKind || Holds(line, "Fatal") || Holds(line, "Error") || Holds(line, "B\xC5\x82\xC4\x85" "d");
        fed = true;
        if (!scanner.Feed(line))
            break;
        fuzz::Check(!fatal, "the scanner wants more lines after a fatal line");
    }
    if (!fed)
        scanner.Feed(std::string());  // an empty log reads as one empty line
    const CutLine result = scanner.Result();
    fuzz::Check(result.outcome == OutcomeSuccess || result.outcome == OutcomeMessage ||
                    result.outcome == OutcomePosition,
                "the scanner gives the outcome " + std::to_string(result.outcome));
    if (sawFatal)
        fuzz::Check(result.outcome != OutcomeSuccess, "a log with a fatal line counts as a success");
    if (!sawKind)
        fuzz::Check(result.outcome == OutcomeSuccess, "a log without a word of Fatal or Error counts as failed");
    fuzz::Check(result.text.size() <= longest + LabelRoom, "the scanner's text is longer than any line");

    // The same bytes as the log of a compiler that ended well.
    static ScriptedToolkit toolkit;
    toolkit.boxes.clear();
    WorkDir = fuzz::ScratchFolder();
    fuzz::WriteFile(WorkDir + CompileLogName, std::string_view(reinterpret_cast<const char*>(data), size));
    const int outcome = CheckCompileLog(CompilerRun::Ended);
    fuzz::Check(outcome == result.outcome, "the log check gives " + std::to_string(outcome) + ", the scan " +
                                               std::to_string(result.outcome));
    if (outcome == OutcomeSuccess) {
        fuzz::Check(toolkit.boxes.empty(), "a successful log check showed a box");
    } else {
        fuzz::Check(toolkit.boxes.size() == 1 && toolkit.boxes[0].text == CompileMessages[outcome] + result.text,
                    "the log check did not show the scanned line in one box");
    }

    for (const std::string& line : lines) {
        if (Holds(line, "Fatal"))
            CheckCut(line, "Fatal");
        if (Holds(line, "Error"))
            CheckCut(line, "Error");
    }
    return 0;
}
