/*
 * Feeds window and work-area rectangles to toolkit::InsideWorkArea and compares the outcome,
 * written as one text, with the expected place. A mismatch thus shows position and size together.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/window_place.h"

using toolkit::WindowRect;

namespace {

std::string Text(const WindowRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

TEST(WindowPlace, AFirstPlaceStaysInsideTheWorkArea)
{
    struct Case { const char* name; WindowRect window, area; std::string inside; };
    // A window too large is cut to the area, one that sticks out is moved: 1280 - 709 gives left
    // 571, and 994 - 200 gives top 794. Areas may start at negative coordinates, so -2000 moves to
    // -1920. An area of size zero leaves the window as it was.
    for (const Case& c : std::vector<Case>{
             {"fits: untouched", {140, 8, 709, 615}, {0, 0, 1280, 1024}, "140,8 709x615"},
             {"report at scale 2: cut to the screen", {140, 8, 709, 615}, {0, 0, 640, 512}, "0,0 640x512"},
             {"report at 192 dpi", {280, 16, 1294, 1038}, {0, 0, 1280, 1024}, "0,0 1280x1024"},
             {"past the right edge: moved left", {700, 8, 709, 615}, {0, 0, 1280, 1024}, "571,8 709x615"},
             {"a panel above: moved below it", {10, 0, 300, 200}, {0, 30, 1280, 994}, "10,30 300x200"},
             {"a panel below: moved above it", {10, 900, 300, 200}, {0, 0, 1280, 994}, "10,794 300x200"},
             {"second screen to the left", {-2000, 100, 400, 300}, {-1920, 0, 1920, 1080}, "-1920,100 400x300"},
             {"no work area known: untouched", {5, 5, 900, 900}, {0, 0, 0, 0}, "5,5 900x900"},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Text(toolkit::InsideWorkArea(c.window, c.area)), c.inside);
    }
}

} // namespace
