/*
 * Runs the font dialog on a copy limited to sizes 6 to 14, so the caller's font stays unchanged.
 */
#include "commands/report_font.h"

#include "toolkit/toolkit.h"

std::optional<toolkit::FontChoice> ChooseReportFont(const toolkit::FontChoice& shown)
{
    toolkit::FontChoice choice = shown;
    choice.fixedPitchOnly = true;
    choice.minSize = 6;
    choice.maxSize = 14;
    if (!toolkit::UI().RunFontDialog(choice))
        return std::nullopt;
    return choice;
}
