#pragma once

#include <cstdint>

#include "report/message_line.h"

namespace report {

// A colour as both toolkits take it, 8 bits a part.
struct Rgb {
    std::uint8_t red = 0;
    std::uint8_t green = 0;
    std::uint8_t blue = 0;
    auto operator<=>(const Rgb&) const = default;
};

// The colour of a message's kind: red for Fatal and Error, orange for
// Warning, blue for Note and Hint; the base itself for a plain line.
Rgb KindColour(MessageKind kind, Rgb base);

// How strongly a message line's kind colours its background, on a light and a dark base.
inline constexpr double LightTint = 0.18;
inline constexpr double DarkTint = 0.38;
// The base mixed with the kind's colour, more strongly on a dark base, so
// that the text stays readable on either.
Rgb MessageTint(Rgb base, MessageKind kind);

// The margin's mark of a row, so that the kind does not rest on colour alone,
// and a hook where a cut line goes on.
enum class Mark { None, Square, Triangle, Circle, Continuation };
Mark MarkOf(MessageKind kind, bool continuation);
// The mark's size, as a share of the row's height.
inline constexpr double MarkShare = 0.6;

} // namespace report
