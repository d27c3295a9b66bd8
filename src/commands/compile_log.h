#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// Outcomes of the compile-log check.
enum CompileOutcomeValue : int {
    OutcomeSuccess = 0,
    OutcomeMessage = 3,     // a compiler message without a position
    OutcomePosition = 4,    // a message with "(row,col)" relabelled
    OutcomeNotCompiled = 5, // no log in time, or the compiler did not end well
};

// The message prefixes, indexed 1 to 5 by outcome; entry 0 is unused.
extern const std::vector<std::string> CompileMessages;

struct CutLine {
    int outcome = OutcomeSuccess;
    std::string text;
    // The source position the text names, counted from 1; 0 where it names
    // none (no group, "(row)" only, or a number too large to be one).
    int row = 0;
    int column = 0;
    // The file named before that group, as the line writes it (without the
    // verbose log's level prefix); empty where there is no group.
    std::string file;
    // The scanner's only: the log's line that was cut, as fed and counted
    // from 1 in the order fed.
    std::size_t logLine = 0;
    std::string logText;
};

// Cuts and relabels one line holding the message kind's word ("Fatal",
// "Error" or their Polish words).
// A position group "(row,col) " or "(row) " directly before the kind gives
// OutcomePosition: "(wiersz:row,kolumna:col) Komunikat: " and what follows
// the kind and one character (its colon). Any other line gives OutcomeMessage:
// what follows the first kind and two characters (its colon and blank).
CutLine CutCompilerLine(std::string_view line, std::string_view kind);

// Feeds the log line by line and keeps the first error worth showing: the
// first message of kind Error up to the first of kind Fatal, else that Fatal
// one, in either language. Nothing without a Fatal message: the compiler
// stops on errors with one.
class CompileLogScanner {
public:
    // False once the result is decided and no more lines are needed.
    bool Feed(std::string_view line);
    CutLine Result() const;

private:
    std::size_t lines_ = 0;
    std::string firstError_;
    std::size_t firstErrorLine_ = 0;
    std::string errorWord_;
    std::string fatal_;
    std::size_t fatalLine_ = 0;
    std::string fatalWord_;
    bool haveError_ = false;
    bool done_ = false;
};
