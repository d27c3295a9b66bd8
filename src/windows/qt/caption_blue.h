#pragma once

#include <QPalette>

class QWidget;

// Gives the widget's text the captions' navy, or the blue that reads on its
// face (the palette's face role) where the palette is dark.
void UseCaptionBlue(QWidget* widget, QPalette::ColorRole face);
