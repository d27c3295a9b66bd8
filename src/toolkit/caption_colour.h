#pragma once

namespace toolkit {

struct Rgb {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool operator==(const Rgb&) const = default;
};

inline constexpr Rgb Navy{0, 0, 128};

// The contrast ratio of two colours as the web's accessibility guidelines
// define it: from 1 (the same) to 21 (black on white).
double ContrastRatio(const Rgb& a, const Rgb& b);

// The blue of the navy captions on this face: navy itself wherever it reads
// (every light face), else the blue nearest to navy that reaches 4.5:1
// against the face: lighter on a dark face, darker on a mid-grey one.
Rgb CaptionBlue(const Rgb& face);

} // namespace toolkit
