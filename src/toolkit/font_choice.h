#pragma once

#include <string>

namespace toolkit {

// A font as the font dialogs exchange it.
struct FontChoice {
    std::string family = "MS Sans Serif";
    int pointSize = 8;
    bool bold = false;
    bool italic = false;
    bool fixedPitchOnly = false;
    int minSize = 0;
    int maxSize = 0;
};

} // namespace toolkit
