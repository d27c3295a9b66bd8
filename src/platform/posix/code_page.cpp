/*
 * Fixes the code page at Windows-1250 and passes lines through unchanged, accepting each name
 * whatever its letters.
 */
#include "platform/code_page.h"

#include "platform/windows1250.h"

namespace platform {

unsigned AnsiCodePage() { return 1250; }

const std::array<char16_t, 128>& AnsiHighHalf() { return Windows1250High; }

std::string AnsiProgramLineInProgramEncoding(std::string_view line) { return std::string(line); }

bool AnsiProgramsCanName(std::string_view) { return true; }

} // namespace platform
