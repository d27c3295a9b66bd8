#pragma once

#include <vector>

namespace bench {

struct Spread {
    double min = 0, median = 0, max = 0;
};
Spread SpreadOf(const std::vector<double>& values);

// One figure over the rounds against its reference of the same rounds (one
// value of each a round): both as min / median / max, then the per-round
// ratio and difference.
void PrintAgainst(const char* name, const std::vector<double>& ours, const std::vector<double>& reference,
                  const char* unit);

} // namespace bench
