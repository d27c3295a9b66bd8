/*
 * Condenses the values of several rounds into minimum, median and maximum, and prints one figure
 * beside its reference.
 */
#include "spread.h"

#include <algorithm>
#include <cstdio>

#include "bench_support.h"

namespace bench {

// An empty list gives zeros, as there is no element to point at.
Spread SpreadOf(const std::vector<double>& values)
{
    if (values.empty())
        return {};
    const auto [low, high] = std::minmax_element(values.begin(), values.end());
    return {*low, Median(values), *high};
}

void PrintAgainst(const char* name, const std::vector<double>& ours, const std::vector<double>& reference,
                  const char* unit)
{
    std::vector<double> ratios, differences;
    // Values are paired by round before the median is taken: 10, 20, 60 against 5, 20, 20 gives
    // ratios 2, 1, 3 and median 2, though both medians are 20.
    for (std::size_t round = 0; round < std::min(ours.size(), reference.size()); ++round) {
        ratios.push_back(ours[round] / reference[round]);
        differences.push_back(ours[round] - reference[round]);
    }
    const Spread a = SpreadOf(ours), b = SpreadOf(reference), ratio = SpreadOf(ratios),
                 extra = SpreadOf(differences);
    std::printf("   %-44s %6.1f %s (%.1f-%.1f)  ref %6.1f (%.1f-%.1f)  ratio %.2f / %.2f / %.2f  %+.1f %s "
                "(%+.1f..%+.1f)\n",
                name, a.median, unit, a.min, a.max, b.median, b.min, b.max, ratio.min, ratio.median, ratio.max,
                extra.median, unit, extra.min, extra.max);
}

} // namespace bench
