#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

#include "report/shown_rows.h"
#include "report/text_search.h"

namespace report {

// A search of the shown lines that goes on a step at a time, so that a window
// answers between the steps and can drop the search at any of them. In a text
// still being indexed it searches the lines found so far and waits at their
// end for more. Forward
// from the byte offset start on, or backward before it, round the end once.
// A match in a line not shown sends the search on to the next shown line, so
// no step walks the hidden lines one by one.
class ShownSearch {
public:
    enum class State { Searching, Found, NotFound };

    ShownSearch(const ShownRows& rows, std::string_view needle, std::size_t start, bool forward);

    // Looks through about this many more bytes.
    State Step(std::size_t bytes);
    State Current() const { return state_; }
    // True while the search waits for the text to find more lines.
    bool Waiting() const { return waiting_; }
    // The match, once found.
    ShownRows::Place Found() const { return found_; }

private:
    // The next range to search after a pass's end: round the end once, then
    // no more. False while the end is not known yet.
    bool EndPass();
    // Where the search goes on after a match in the line, which is not shown.
    void PassOver(std::size_t line);

    const ShownRows* rows_;
    TextSearch search_;
    std::size_t start_;
    // Forward the range is [at_, limit_); backward, matches start in [limit_, at_).
    std::size_t at_ = 0;
    std::size_t limit_ = 0;
    bool wrapped_ = false;
    bool waiting_ = false;
    State state_ = State::Searching;
    ShownRows::Place found_;
};

} // namespace report
