#pragma once

#include <QPainter>

#include "report/line_look.h"
#include "windows/qt/report_rows.h"

// The core's colours and Qt's.
QColor ColourOf(report::Rgb rgb);
report::Rgb RgbOf(const QColor& colour);

// The report's margin beside a row: the line's number when only the message
// lines show, then the mark of its kind, so that the kind does not rest on
// colour alone, or a hook where a cut line goes on. numbers is the width of
// the numbers' column, 0 without it; the mark takes a square of the row's height.
void PaintReportMargin(QPainter& painter, const QPalette& palette, const PaintedRows& rows,
                       const PaintedRows::Row& row, int top, int numbers);
