#pragma once

#include <string>
#include <vector>

#include "toolkit/window_place.h"

namespace toolkit {

// What a message box holds, measured in the screen's pixels.
struct BoxContent {
    int textWidth = 0;
    int textHeight = 0;
    int iconSize = 0;  // 0: no icon
    int buttonCount = 1;
    int buttonWidth = 0;  // each button, already widened to its longest caption
    int buttonHeight = 0;
    int spacing = 0;  // the box's unit of space: margins and gaps
    // The buttons on a strip of their own at the right, as themed Windows
    // boxes have them; otherwise centred under the text, as classic ones.
    bool buttonsAtRight = false;
};

struct BoxRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    bool operator==(const BoxRect&) const = default;
};

// The places inside the box's client area.
struct BoxLayout {
    int clientWidth = 0;
    int clientHeight = 0;
    BoxRect icon;
    BoxRect text;
    std::vector<BoxRect> buttons;
    int stripTop = 0;  // where the buttons' strip begins
};

BoxLayout LayOutBox(const BoxContent& content);

// How wide the text may be before it wraps: the box then stays within
// about two thirds of the work area, never narrower than the buttons.
int BoxTextWrapWidth(const BoxContent& content, int workAreaWidth);

// The box's text as it goes on the clipboard when the user copies it.
std::string BoxClipboardText(const std::string& caption, const std::string& text,
                             const std::vector<std::string>& buttonCaptions);

} // namespace toolkit
