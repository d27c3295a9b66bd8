/*
 * Makes the fonts the windows ask for by Windows face names and registers replacements for systems
 * without them. The substitutes must be installed before those fonts are first used.
 */
#include "windows/qt/design_font.h"

#include <QStringList>

QFont DesignFont(const QString& family, int pixelSize, bool bold, QFont::StyleHint hint)
{
    QFont font(family);
    font.setStyleHint(hint);
    // Sizes are in pixels, so text keeps its proportion to layouts given in pixels whatever the
    // screen's point scaling.
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    return font;
}

QFont FixedPitchFont(int pixelSize)
{
    QFont font = DesignFont(QStringLiteral("Fixedsys"), pixelSize, false, QFont::TypeWriter);
    font.setFixedPitch(true);
    // Without a face of that name, ask for the system's fixed-pitch family.
    font.setFamilies(QStringList() << QStringLiteral("Fixedsys") << QStringLiteral("DejaVu Sans Mono")
                                   << QStringLiteral("Monospace"));
    return font;
}

void InstallFontSubstitutes()
{
    const QStringList sans{QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"), QStringLiteral("Helvetica"),
                           QStringLiteral("DejaVu Sans Condensed"), QStringLiteral("DejaVu Sans")};
    // Substitutes are tried in list order, so an earlier face wins when several are installed.
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"), sans);
    QFont::insertSubstitutions(QStringLiteral("Arial"), sans);
    QFont::insertSubstitutions(QStringLiteral("Fixedsys"),
                               {QStringLiteral("Liberation Mono"), QStringLiteral("DejaVu Sans Mono"),
                                QStringLiteral("Monospace")});
}
