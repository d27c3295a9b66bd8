#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "report/report_text.h"

namespace report {

// The compile log's line that the last compile's box showed.
struct ShownLogLine {
    std::size_t number = 0; // from 1; 0: the box showed no line of the log
    std::string text;       // the line as read, before it was cut
};

// That line in the log: at its number when the log still holds it there, else
// the first message line of the same text; ReportText::None when the log has
// it nowhere.
std::size_t LineTheBoxShowed(const ReportText& log, const ShownLogLine& shown);
// The same in a log still being indexed: nothing while the lines found so far
// cannot tell.
std::optional<std::size_t> LineTheBoxShowedSoFar(const ReportText& log, const ShownLogLine& shown);

} // namespace report
