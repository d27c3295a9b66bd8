/*
 * Turns a message's kind into its look: a full colour, a tint of a given base colour, and a mark.
 * For the kind None the colour is the base itself, so the tint leaves it unchanged.
 */
#include "report/line_look.h"

#include <algorithm>
#include <cmath>

namespace report {

Rgb KindColour(MessageKind kind, Rgb base)
{
    switch (kind) {
    case MessageKind::Fatal:
    case MessageKind::Error: return {220, 40, 40};
    case MessageKind::Warning: return {215, 140, 0};
    case MessageKind::Note:
    case MessageKind::Hint: return {40, 120, 215};
    case MessageKind::None: break;
    }
    return base;
}

namespace {

std::uint8_t Mixed(std::uint8_t base, std::uint8_t colour, double share)
{
    // A share of 0 keeps the base and 1 gives the colour; from 200 towards 100, a share of 0.25
    // gives 175.
    return std::uint8_t(std::lround(base + (colour - base) * share));
}

} // namespace

Rgb MessageTint(Rgb base, MessageKind kind)
{
    const Rgb colour = KindColour(kind, base);
    // The lightness of HSL, as both toolkits reckon it.
    const auto [darkest, lightest] = std::minmax({base.red, base.green, base.blue});
    const int lightness = (darkest + lightest) / 2;
    // White has lightness 255 and takes LightTint; black has 0 and takes DarkTint.
    const double share = lightness < 128 ? DarkTint : LightTint;
    return {Mixed(base.red, colour.red, share), Mixed(base.green, colour.green, share),
            Mixed(base.blue, colour.blue, share)};
}

Mark MarkOf(MessageKind kind, bool continuation)
{
    // Tested before the kind, so a continued error line gets no square of its own.
    if (continuation)
        return Mark::Continuation;
    switch (kind) {
    case MessageKind::Fatal:
    case MessageKind::Error: return Mark::Square;
    case MessageKind::Warning: return Mark::Triangle;
    case MessageKind::Note:
    case MessageKind::Hint: return Mark::Circle;
    case MessageKind::None: break;
    }
    return Mark::None;
}

} // namespace report
