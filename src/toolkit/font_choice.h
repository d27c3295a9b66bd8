#pragma once

#include <string>

namespace toolkit {

// A font as the font dialogs exchange it.
struct FontChoice {
    std::string family = "MS Sans Serif";
    int pointSize = 8;
    bool bold = false;
    bool italic = false;
    // The face's own name of its style ("Book", "Bold Oblique"); empty: from bold and italic.
    std::string styleName;
    bool underline = false;
    bool strikeOut = false;
    bool fixedPitchOnly = false;
    int minSize = 0;
    int maxSize = 0;
};

} // namespace toolkit
