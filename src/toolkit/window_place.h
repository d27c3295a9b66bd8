#pragma once

namespace toolkit {

// A rectangle in the screen's pixels: a window's outer frame (its frame
// included), or the place of a control inside its window.
struct WindowRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const WindowRect&) const = default;
};

// Where a window of that size centred on its owner's frame goes, a negative
// left or top raised to 0 so that the title bar stays reachable. Halves
// truncate toward zero, as the window toolkits' own centring does.
WindowRect CentredOn(const WindowRect& ownerFrame, int width, int height);

// The window cut to the work area where it is larger, and moved no more than
// needed for the whole of it, title bar and close box too, to lie inside.
WindowRect InsideWorkArea(const WindowRect& window, const WindowRect& workArea);

} // namespace toolkit
