#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// A program's exit code that says why it ended: the runtime's error codes
// and the exceptions Windows ends a program with.
struct ExitCodeMeaning {
    std::uint32_t code;
    const char* meaning;  // Polish, lower case, no full stop
};
std::span<const ExitCodeMeaning> ExitCodeMeanings();

// The code as the last line shows it, with its meaning where it has one:
// "200 (dzielenie przez zero)", "0xC0000005 (naruszenie ochrony pamięci)",
// "7". An unknown code stays a plain (signed) number.
std::string ExitCodeText(std::uint32_t code);

// The last line of a program's window: "Program zakończył działanie z kodem "
// + codeText + ". Naciśnij Enter, aby zamknąć okno."
std::string ProgramEndedLine(const std::string& codeText);

} // namespace platform
