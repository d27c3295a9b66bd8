#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QSize>
#include <QString>

// The program's SVG pictures (":/pictures/<name>.svg"), drawn for the pixels
// they fill: at a scale factor or on a HiDPI screen they stay as sharp as the
// text instead of being small images enlarged.

// The picture stretched over size (in the window's units) at this pixel ratio.
QPixmap RenderPicture(const QString& name, QSize size, qreal ratio, const QColor& background = Qt::transparent);

// An icon that draws the picture afresh for each size and pixel ratio asked of
// it, and keeps what it drew; nominal is the one size it offers (the size of
// a window icon, a button's picture).
QIcon PictureIcon(const QString& name, QSize nominal);
