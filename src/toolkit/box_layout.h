#pragma once

#include <string>
#include <vector>

#include "toolkit/window_place.h"

namespace toolkit {

// The two looks of the system's message box: classic (the face throughout,
// the buttons centred under the text: Wine's and older Windows') and Windows'
// own since Vista (the text on the window colour above a strip of the face
// with the buttons at its right).
enum class BoxLook { Classic, Strip };

// What a message box holds, measured in the screen's pixels.
struct BoxContent {
    BoxLook look = BoxLook::Classic;
    int lineHeight = 0;  // of the box's font: its unit of space
    int textWidth = 0;
    int textHeight = 0;
    int iconSize = 0;  // 0: no icon
    int buttonCount = 1;
    int captionWidth = 0;  // the widest button caption
    int dpi = 96;
};

// The places inside the box's client area.
struct BoxLayout {
    int clientWidth = 0;
    int clientHeight = 0;
    WindowRect icon;
    WindowRect text;
    std::vector<WindowRect> buttons;
    int stripTop = 0;  // where the buttons' strip begins
};

BoxLayout LayOutBox(const BoxContent& content);

// How wide the text may be before it wraps; narrower than the work area.
int BoxTextWrapWidth(const BoxContent& content, int workAreaWidth);

// The box's text as it goes on the clipboard when the user copies it.
std::string BoxClipboardText(const std::string& caption, const std::string& text,
                             const std::vector<std::string>& buttonCaptions);

} // namespace toolkit
