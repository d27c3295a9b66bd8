/*
 * Paints the strip to the left of one report row and converts colours between the report core and
 * Qt. PaintReportMargin writes the line number, works out a square box for the mark and hands it
 * to PaintMark with pen and brush already set. The caller passes the row's top in viewport pixels
 * and has to turn off a clip that excludes the margin.
 */
#include "windows/qt/report_margin.h"

#include <QPainterPath>
#include <QPalette>


namespace {

// Shapes use the caller's pen and brush, but the hook sets its own, so the caller must save and
// restore the painter. In a box of 10 the hook runs from (2.5, 0) down to (2.5, 7) and right to
// (10, 7), with the arrowhead's ends at (7, 4) and (7, 10).
void PaintMark(QPainter& painter, report::Mark mark, const QRectF& box, const QColor& text)
{
    const qreal size = box.width();
    switch (mark) {
    case report::Mark::None: break;
    case report::Mark::Square: painter.drawRect(box); break;
    case report::Mark::Triangle: {
        const QPointF corners[] = {{box.center().x(), box.top()}, box.bottomRight(), box.bottomLeft()};
        painter.drawPolygon(corners, 3);
        break;
    }
    case report::Mark::Circle: painter.drawEllipse(box); break;
    case report::Mark::Continuation: {
        // A hook: down and to the right.
        QPainterPath hook;
        hook.moveTo(box.left() + size * 0.25, box.top());
        hook.lineTo(box.left() + size * 0.25, box.top() + size * 0.7);
        hook.lineTo(box.right(), box.top() + size * 0.7);
        hook.moveTo(box.right() - size * 0.3, box.top() + size * 0.4);
        hook.lineTo(box.right(), box.top() + size * 0.7);
        hook.lineTo(box.right() - size * 0.3, box.top() + size);
        painter.setPen(QPen(text, 1.2));
        painter.setBrush(Qt::NoBrush);
        painter.drawPath(hook);
        break;
    }
    }
}

} // namespace

QColor ColourOf(report::Rgb rgb) { return QColor(rgb.red, rgb.green, rgb.blue); }

report::Rgb RgbOf(const QColor& colour)
{
    return {std::uint8_t(colour.red()), std::uint8_t(colour.green()), std::uint8_t(colour.blue())};
}

void PaintReportMargin(QPainter& painter, const QPalette& palette, const PaintedRows& rows,
                       const PaintedRows::Row& row, int top, int numbers)
{
    const int height = rows.LineHeight();
    const QColor text = palette.color(QPalette::Text);
    // Only the first piece of a cut line gets the number; lines count from 0 inside and from 1 on
    // the screen.
    if (numbers > 0 && row.row.piece == 0) {
        painter.setPen(text);
        painter.drawText(QRect(0, top, numbers - int(rows.CharacterWidth() / 2), height),
                         Qt::AlignRight | Qt::AlignVCenter, QString::number(row.row.line + 1));
    }
    const qreal size = height * report::MarkShare;
    // Centred in a square as wide as the row is high: with numbers 40, height 20 and size 10 the
    // box starts at x 45.
    const QRectF box(numbers + (height - size) / 2, top + (height - size) / 2, size, size);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(text, 1));
    painter.setBrush(ColourOf(report::KindColour(row.kind, RgbOf(palette.color(QPalette::Base)))));
    PaintMark(painter, report::MarkOf(row.kind, row.row.piece > 0), box, text);
    painter.restore();
}
