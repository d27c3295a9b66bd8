/*
 * Paints the tool button as usual and, while it has the focus, a frame on top.
 */
#include "windows/qt/picture_button.h"

#include <QPainter>

void PictureButton::paintEvent(QPaintEvent* event)
{
    QToolButton::paintEvent(event);
    if (!hasFocus())
        return;
    QPainter painter(this);
    QPen pen(palette().color(QPalette::Highlight), FocusFrameWidth);
    pen.setJoinStyle(Qt::MiterJoin);
    painter.setPen(pen);
    // Half the pen's width, 1 for a width of 2, keeps the whole stroke inside the button.
    const qreal inset = FocusFrameWidth / 2.0;
    painter.drawRect(QRectF(rect()).adjusted(inset, inset, -inset, -inset));
}
