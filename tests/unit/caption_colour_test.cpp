/*
 * Checks that the caption colour stays blue and readable on light, grey and dark faces, with Navy
 * kept only where its contrast is enough.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/caption_colour.h"

using toolkit::Rgb;

namespace {

TEST(CaptionColour, NavyWhereItReadsAReadableBlueElsewhere)
{
    EXPECT_NEAR(toolkit::ContrastRatio({0, 0, 0}, {255, 255, 255}), 21.0, 1e-9);
    EXPECT_NEAR(toolkit::ContrastRatio(toolkit::Navy, {240, 240, 240}), 14.0, 0.5);
    struct Case { const char* name; Rgb face; bool navy; };
    for (const Case& c : std::vector<Case>{{"white", {255, 255, 255}, true},
                                           {"classic grey", {212, 208, 200}, true},
                                           {"mid grey", {128, 128, 128}, false},
                                           {"dark theme", {49, 54, 59}, false},
                                           {"high contrast black", {0, 0, 0}, false},
                                           {"high contrast navy", {0, 0, 128}, false}}) {
        SCOPED_TRACE(c.name);
        const Rgb blue = toolkit::CaptionBlue(c.face);
        // On mid grey Navy reaches only about 4.05, and even white stays below 4.5, so the blue
        // there must be darker than Navy.
        EXPECT_EQ(blue == toolkit::Navy, c.navy);
        EXPECT_GE(toolkit::ContrastRatio(blue, c.face), 4.5);
        // Without this, plain black or white could pass on contrast alone.
        EXPECT_GT(blue.blue, std::max(blue.red, blue.green));
    }
}

} // namespace
