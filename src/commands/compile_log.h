#pragma once

#include <string>
#include <vector>

// Outcomes of the compile-log check.
enum CompileOutcomeValue : int {
    OutcomeSuccess = 0,
    OutcomeMessage = 3,     // a compiler message without a position
    OutcomePosition = 4,    // a message with "(row,col)" relabelled
    OutcomeNotCompiled = 5, // no log in time, or the compiler did not end in time
};

// The message prefixes, indexed 1 to 5 by outcome.
extern const std::vector<std::string> CompileMessages;

struct CutLine {
    int outcome = OutcomeSuccess;
    std::string text;
};

// Cuts and relabels one line holding the message kind ("Fatal" or "Error").
CutLine CutCompilerLine(const std::string& line, const std::string& kind);

// Feeds the log line by line and keeps the first error worth showing: the
// first "Error:" line before the first "Fatal" line, else that "Fatal" line.
class CompileLogScanner {
public:
    // False once the result is decided and no more lines are needed.
    bool Feed(const std::string& line);
    CutLine Result() const;

private:
    std::string firstError_;
    std::string fatal_;
    bool haveError_ = false;
    bool done_ = false;
};
