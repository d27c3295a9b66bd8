/*
 * Pins the words that platform::ExitCodeText sets beside a program's exit code, and the closing
 * line that ProgramEndedLine builds around them. One table compares whole texts, while the second
 * test only asks that each listed code gets more than its bare number.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/exit_codes.h"

namespace {

TEST(ExitCodes, KnownCodesAreExplainedAndOthersStayPlainNumbers)
{
    struct Case { std::uint32_t code; std::string text; };
    // A code without words is printed as a signed 32-bit number: 0xC0000006 is 3221225478, and
    // taking away 4294967296 leaves -1073741818.
    for (const Case& c : std::vector<Case>{
             {200, "200 (dzielenie przez zero)"},
             {2, "2 (nie znaleziono pliku)"},
             {106, "106 (nieprawidłowy zapis liczby)"},
             {216, "216 (naruszenie ochrony pamięci)"},
             {0xC0000005, "0xC0000005 (naruszenie ochrony pamięci)"},
             {0xC00000FD, "0xC00000FD (przepełnienie stosu)"},
             {0, "0"},
             {7, "7"},
             {255, "255"},
             {0xC0000006, "-1073741818"}}) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(platform::ExitCodeText(c.code), c.text);
    }
    EXPECT_EQ(platform::ProgramEndedLine(platform::ExitCodeText(200)),
              "Program zakończył działanie z kodem 200 (dzielenie przez zero). Naciśnij Enter, aby zamknąć okno.");
}

// Every code the runtime gives its common errors has its words.
TEST(ExitCodes, TheRuntimesCommonErrorsAllHaveAMeaning)
{
    std::vector<std::uint32_t> codes{2, 3, 4, 5, 219, 227};
    for (std::uint32_t code = 100; code <= 106; ++code)
        codes.push_back(code);
    for (std::uint32_t code = 200; code <= 207; ++code)
        codes.push_back(code);
    for (std::uint32_t code = 210; code <= 217; ++code)
        codes.push_back(code);
    // These codes are small enough to print alike signed or unsigned, so a text that differs from
    // to_string must carry something added.
    for (const std::uint32_t code : codes)
        EXPECT_NE(platform::ExitCodeText(code), std::to_string(code)) << code;
}

} // namespace
