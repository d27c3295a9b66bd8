/*
 * Picks a caption colour by measured contrast. CaptionBlue tries Navy first, then walks from it in
 * even steps towards a light or a near-black blue, asking ContrastRatio about each mix and
 * stopping at the first that reaches ReadableContrast.
 */
#include "toolkit/caption_colour.h"

#include <algorithm>
#include <cmath>

namespace toolkit {

namespace {

constexpr double ReadableContrast = 4.5;

double Linear(int channel)
{
    const double value = channel / 255.0;
    return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
}

double Luminance(const Rgb& colour)
{
    return 0.2126 * Linear(colour.red) + 0.7152 * Linear(colour.green) + 0.0722 * Linear(colour.blue);
}

Rgb Mix(const Rgb& from, const Rgb& to, double share)
{
    const auto channel = [share](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * share)); };
    return {channel(from.red, to.red), channel(from.green, to.green), channel(from.blue, to.blue)};
}

} // namespace

double ContrastRatio(const Rgb& a, const Rgb& b)
{
    // Sorting by luminance makes the order of the arguments irrelevant; the added 0.05 keeps the
    // divisor above zero for black.
    const double lighter = std::max(Luminance(a), Luminance(b));
    const double darker = std::min(Luminance(a), Luminance(b));
    return (lighter + 0.05) / (darker + 0.05);
}

Rgb CaptionBlue(const Rgb& face)
{
    if (ContrastRatio(Navy, face) >= ReadableContrast)
        return Navy;
    // A face on which white reads better than black needs a lighter blue.
    const bool darkFace = ContrastRatio(face, {255, 255, 255}) > ContrastRatio(face, {0, 0, 0});
    const Rgb end = darkFace ? Rgb{190, 215, 255} : Rgb{0, 0, 40};
    constexpr int Steps = 64;
    // Step 0 would be Navy, already refused, and step 64 is end itself. On a dark face step 32
    // gives 95, 108, 192.
    for (int step = 1; step <= Steps; ++step) {
        const Rgb blue = Mix(Navy, end, static_cast<double>(step) / Steps);
        if (ContrastRatio(blue, face) >= ReadableContrast)
            return blue;
    }
    // A face no blue reads on: the best of them.
    return end;
}

} // namespace toolkit
