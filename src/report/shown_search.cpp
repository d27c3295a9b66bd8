#include "report/shown_search.h"

#include <algorithm>

namespace report {

ShownSearch::ShownSearch(const ShownRows& rows, std::string_view needle, std::size_t start, bool forward)
    : rows_(&rows), search_(needle, forward), start_(start)
{
    const ReportText* text = rows.Text();
    if (!text || needle.empty()) {
        state_ = State::NotFound;
        return;
    }
    start_ = std::min(start, text->IndexedBytes().size());
    at_ = start_;
    limit_ = forward ? text->IndexedBytes().size() : 0;
}

bool ShownSearch::EndPass()
{
    if (wrapped_) {
        state_ = State::NotFound;
        return true;
    }
    // Round the end only once the end is known.
    const ReportText& text = *rows_->Text();
    if (!text.Indexed())
        return false;
    wrapped_ = true;
    const std::size_t size = text.Bytes().size();
    if (search_.Forward()) {
        // Only matches that start before the first pass's start are left.
        at_ = 0;
        limit_ = std::min(size, start_ + search_.Size() - 1);
    } else {
        at_ = size;
        limit_ = start_;
    }
    return true;
}

void ShownSearch::PassOver(std::size_t line)
{
    // Only message lines are ever left out.
    const ReportText& text = *rows_->Text();
    if (search_.Forward()) {
        const std::size_t next = text.NextMessage(line);
        at_ = next == ReportText::None ? limit_ : std::min(limit_, text.LineStart(next));
        return;
    }
    const std::size_t previous = text.PreviousMessage(line);
    // A match never runs past its line's end, since the needle holds no line end.
    at_ = previous == ReportText::None ? limit_ : std::max(limit_, text.LineStart(previous) + text.LineBytes(previous).size());
}

ShownSearch::State ShownSearch::Step(std::size_t bytes)
{
    if (state_ != State::Searching)
        return state_;
    waiting_ = false;
    const ReportText& text = *rows_->Text();
    // Lines found since the last step lengthen the first pass forward.
    if (search_.Forward() && !wrapped_)
        limit_ = text.IndexedBytes().size();
    const std::string_view all = text.Bytes();
    const std::size_t overlap = search_.Size() - 1;
    bytes = std::max<std::size_t>(bytes, 1);
    // Stops at the first match, shown or not, or at the end of the step's bytes.
    for (std::size_t left = bytes; state_ == State::Searching;) {
        const bool atEnd = search_.Forward() ? limit_ - at_ < search_.Size() : at_ <= limit_;
        if (atEnd) {
            if (!EndPass()) {
                waiting_ = true;
                break;
            }
            continue;
        }
        std::size_t found = NotFound;
        std::size_t used = 0;
        if (search_.Forward()) {
            const std::size_t span = limit_ - at_;
            const std::size_t to = span > overlap && span - overlap > left ? at_ + left + overlap : limit_;
            found = search_.Find(all, at_, to);
            if (found == NotFound) {
                used = to - at_;
                at_ = to == limit_ ? to : to - overlap;
            }
        } else {
            const std::size_t to = at_ - limit_ > left ? at_ - left : limit_;
            found = search_.Find(all, at_, to);
            if (found == NotFound) {
                used = at_ - to;
                at_ = to;
            }
        }
        if (found != NotFound) {
            const std::size_t line = text.LineOfByte(found);
            if (rows_->IsShown(line)) {
                found_ = {line, found - text.LineStart(line)};
                state_ = State::Found;
                break;
            }
            // Passing over a line costs a look in the index, counted as a few bytes.
            used = std::max<std::size_t>(64, search_.Forward() ? found - at_ : at_ - found);
            PassOver(line);
        }
        if (used >= left)
            break;
        left -= used;
    }
    return state_;
}

} // namespace report
