/*
 * Finds a remembered log line again, first at its old number and then among the message lines by
 * equal text; nullopt stands for a log whose index cannot decide yet.
 */
#include "report/shown_error.h"

namespace report {

std::optional<std::size_t> LineTheBoxShowedSoFar(const ReportText& log, const ShownLogLine& shown)
{
    if (shown.number == 0)
        return ReportText::None;
    const std::size_t numbered = shown.number - 1;
    if (numbered >= log.LineCount() && !log.Indexed())
        return std::nullopt;
    if (log.LineBytes(numbered) == shown.text)
        return numbered;
    for (std::size_t line = log.NextMessage(ReportText::None); line != ReportText::None; line = log.NextMessage(line)) {
        if (log.LineBytes(line) == shown.text)
            return line;
    }
    // Message lines indexed later may still match, so a miss is final only after indexing.
    return log.Indexed() ? std::optional(ReportText::None) : std::nullopt;
}

std::size_t LineTheBoxShowed(const ReportText& log, const ShownLogLine& shown)
{
    return LineTheBoxShowedSoFar(log, shown).value_or(ReportText::None);
}

} // namespace report
