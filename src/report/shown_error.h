#pragma once

#include <cstddef>

#include "report/report_text.h"

namespace report {

// The line of the compile log that the last compile's box showed
// (ShownCompileError): at its number when the log still holds it there, else
// the first message line of the same text; ReportText::None when the box
// showed no line of this log.
std::size_t LineTheBoxShowed(const ReportText& log);

} // namespace report
