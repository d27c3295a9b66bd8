/*
 * Reads the face colour from the widget's own palette and stores the matching blue under the role
 * its text is drawn with.
 */
#include "windows/qt/caption_blue.h"

#include <QColor>
#include <QWidget>

#include "toolkit/caption_colour.h"

void UseCaptionBlue(QWidget* widget, QPalette::ColorRole face)
{
    QPalette palette = widget->palette();
    const QColor faceColour = palette.color(face);
    const toolkit::Rgb blue = toolkit::CaptionBlue({faceColour.red(), faceColour.green(), faceColour.blue()});
    palette.setColor(widget->foregroundRole(), QColor(blue.red, blue.green, blue.blue));
    widget->setPalette(palette);
}
