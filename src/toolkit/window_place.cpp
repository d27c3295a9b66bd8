/*
 * Computes window positions from plain rectangles, with no calls to a window system.
 */
#include "toolkit/window_place.h"

#include <algorithm>

namespace toolkit {

WindowRect CentredOn(const WindowRect& ownerFrame, int width, int height)
{
    const int left = ownerFrame.left + (ownerFrame.width - width) / 2;
    const int top = ownerFrame.top + (ownerFrame.height - height) / 2;
    return {std::max(left, 0), std::max(top, 0), width, height};
}

WindowRect InsideWorkArea(const WindowRect& window, const WindowRect& workArea)
{
    // An empty work area gives nothing to fit into, so the window stays unchanged.
    if (workArea.width <= 0 || workArea.height <= 0)
        return window;
    WindowRect inside = window;
    inside.width = std::min(window.width, workArea.width);
    inside.height = std::min(window.height, workArea.height);
    // The width is cut first, so the upper bound cannot fall below the lower, as std::clamp
    // requires.
    inside.left = std::clamp(window.left, workArea.left, workArea.left + workArea.width - inside.width);
    inside.top = std::clamp(window.top, workArea.top, workArea.top + workArea.height - inside.height);
    return inside;
}

} // namespace toolkit
