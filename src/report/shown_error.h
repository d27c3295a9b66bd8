#pragma once

#include <cstddef>
#include <optional>

#include "report/report_text.h"

namespace report {

// The line of the compile log that the last compile's box showed
// (ShownCompileError): at its number when the log still holds it there, else
// the first message line of the same text; ReportText::None when the box
// showed no line of this log.
std::size_t LineTheBoxShowed(const ReportText& log);
// The same in a log still being indexed: nothing while the lines found so far
// cannot tell.
std::optional<std::size_t> LineTheBoxShowedSoFar(const ReportText& log);

} // namespace report
