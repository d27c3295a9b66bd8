/*
 * Measures whether the navy captions of the main and About windows can be read, from rendered
 * pixels instead of the palette. For each palette the application's colours are replaced, both
 * windows are built, and each caption is grabbed and searched for the pixel that contrasts most
 * with its background. That pixel must be contrasty enough and blue.
 */
#include <algorithm>
#include <string>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPalette>
#include <gtest/gtest.h>

#include "toolkit/caption_colour.h"
#include "windows/qt/About_Unit.h"
#include "windows/qt/Main_Unit.h"

namespace {

toolkit::Rgb Of(const QColor& colour) { return {colour.red(), colour.green(), colour.blue()}; }

// The ink of the label's own pixels that stands out most from its face.
struct Ink {
    QColor colour;
    // 1 is the ratio of a colour to itself, the lowest there is.
    double contrast = 1;
};

Ink StrongestInk(QLabel* label)
{
    const QImage picture = label->grab().toImage();
    // The corner pixel is taken as the background, which relies on the text not reaching the
    // label's top left corner.
    const QColor face = picture.pixelColor(0, 0);
    Ink strongest{face, 1};
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor pixel = picture.pixelColor(x, y);
            const double contrast = toolkit::ContrastRatio(Of(pixel), Of(face));
            // Smoothed glyph edges are blends of ink and face, so the strongest pixel is the
            // nearest to the full ink colour.
            if (contrast > strongest.contrast)
                strongest = {pixel, contrast};
        }
    return strongest;
}

// The palette of the application while it lives.
class ScopedPalette {
public:
    // The old palette is saved in the initialiser, before the body replaces it.
    explicit ScopedPalette(const QPalette& palette) : saved_(QApplication::palette()) { QApplication::setPalette(palette); }
    ~ScopedPalette() { QApplication::setPalette(saved_); }

private:
    QPalette saved_;
};

QPalette Palette(const QColor& face, const QColor& text)
{
    // The constructor derives all roles from the face colour; the text roles are then set by hand
    // so that the case decides them.
    QPalette palette(face);
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText, QPalette::Text})
        palette.setColor(role, text);
    return palette;
}

// The two navy captions read from their pixels: navy on a light face, a blue
// of at least 4.5:1 on a dark one.
TEST(CaptionContrast, TheNavyCaptionsReadOnLightAndDarkPalettes)
{
    struct Case { const char* name; QColor face, text; bool navy; };
    for (const Case& c : std::vector<Case>{{"light", QColor(240, 240, 240), Qt::black, true},
                                           {"dark", QColor(49, 54, 59), QColor(239, 240, 241), false},
                                           {"black", Qt::black, Qt::white, false}}) {
        SCOPED_TRACE(c.name);
        // Declared before the windows, so they are built under this palette and destroyed before
        // the old one returns.
        const ScopedPalette palette(Palette(c.face, c.text));
        TMain_Form main;
        TAbout_Form about(nullptr);
        for (QLabel* label : {main.findChild<QLabel*>(QStringLiteral("Label5")), about.Label3}) {
            ASSERT_NE(label, nullptr);
            SCOPED_TRACE(label->objectName().toStdString());
            const Ink ink = StrongestInk(label);
            EXPECT_GE(ink.contrast, 4.5) << ink.colour.name().toStdString();
            // Greys, black and white have equal channels and fail here; navy passes with 128
            // against 0.
            EXPECT_GT(ink.colour.blue(), std::max(ink.colour.red(), ink.colour.green()))
                << "not a blue: " << ink.colour.name().toStdString();
            if (c.navy)
                EXPECT_EQ(ink.colour, QColor(0, 0, 128));
        }
    }
}

} // namespace
