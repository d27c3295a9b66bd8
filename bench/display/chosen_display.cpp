/*
 * Picks the X display to run on, starting a session in own only when the environment names none.
 */
#include "chosen_display.h"

#include <cstdlib>
#include <stdexcept>

namespace bench {

std::string ChosenDisplay(std::optional<XSession>& own)
{
    if (const char* given = std::getenv("DURVAN_BENCH_DISPLAY"); given && *given)
        return given;
    own.emplace();
    if (!own->Ready())
        throw std::runtime_error(own->Problem());
    return own->DisplayName();
}

} // namespace bench
