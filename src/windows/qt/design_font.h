#pragma once

#include <QFont>

// The program's windows name Windows faces ("MS Sans Serif", "Fixedsys",
// "Arial"); the style hint lets other systems fall back to a like face.
QFont DesignFont(const QString& family, int pixelSize, bool bold = false,
                 QFont::StyleHint hint = QFont::SansSerif);
QFont FixedPitchFont(int pixelSize = 11);

// Maps the Windows faces onto faces this system is likely to have, narrow
// ones first, so that captions fit where the layout expects them.
void InstallFontSubstitutes();
