#pragma once

#include <cstddef>

#include <windows.h>

#include "report/line_look.h"
#include "report/report_view_model.h"

// The core's colours and the system's.
COLORREF ColourRef(report::Rgb rgb);
report::Rgb RgbOf(COLORREF colour);

// The report's margin beside a row: the line's number when only the message
// lines show, then the mark of its kind, so that the kind does not rest on
// colour alone, or a hook where a cut line goes on. numbers is the width of
// the numbers' column, 0 without it; the mark takes a square of the row's height.
void PaintReportMargin(HDC context, const report::ReportViewModel& model, std::size_t row, int top, int numbers,
                       int lineHeight, int characterWidth);
