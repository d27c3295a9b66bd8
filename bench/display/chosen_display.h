#pragma once

#include <optional>
#include <string>

#include "support/x/x_session.h"

namespace bench {

// The display named by DURVAN_BENCH_DISPLAY, used as it is; otherwise an X
// server and window manager of the benchmark's own, which end with own.
std::string ChosenDisplay(std::optional<XSession>& own);

} // namespace bench
