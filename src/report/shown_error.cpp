#include "report/shown_error.h"

#include "globals/GlobalVar.h"

namespace report {

std::optional<std::size_t> LineTheBoxShowedSoFar(const ReportText& log)
{
    if (ShownCompileError.source.empty() || ShownCompileError.logLine == 0)
        return ReportText::None;
    const std::size_t numbered = ShownCompileError.logLine - 1;
    if (numbered >= log.LineCount() && !log.Indexed())
        return std::nullopt;
    if (log.LineBytes(numbered) == ShownCompileError.logText)
        return numbered;
    for (std::size_t line = log.NextMessage(ReportText::None); line != ReportText::None; line = log.NextMessage(line)) {
        if (log.LineBytes(line) == ShownCompileError.logText)
            return line;
    }
    return log.Indexed() ? std::optional(ReportText::None) : std::nullopt;
}

std::size_t LineTheBoxShowed(const ReportText& log) { return LineTheBoxShowedSoFar(log).value_or(ReportText::None); }

} // namespace report
