#pragma once

#include <optional>

#include "toolkit/font_choice.h"

// "&Czcionka": the font dialog, offering fixed-pitch faces, opens on the face
// the report shows (so OK without a change changes nothing, and a face the
// system stood in for is what the user sees named). The font chosen; nothing
// when the dialog was cancelled.
[[nodiscard]] std::optional<toolkit::FontChoice> ChooseReportFont(const toolkit::FontChoice& shown);
