/*
 * Paints the strip to the left of one report row: an optional line number, then a mark for the
 * kind of message. The model tells which line and which piece of it the row shows, and the system
 * colours and the kind give the pen and brush. PaintMark draws with whatever pen and brush are
 * selected, so PaintReportMargin selects them first and puts the old ones back.
 */
#include "windows/win32/report_margin.h"

#include <algorithm>
#include <cmath>
#include <string>


namespace {

void PaintMark(HDC context, report::Mark mark, const RECT& box)
{
    const int size = box.right - box.left;
    switch (mark) {
    case report::Mark::None: break;
    case report::Mark::Square: Rectangle(context, box.left, box.top, box.right, box.bottom); break;
    case report::Mark::Triangle: {
        // Polygon draws through its corners, while Rectangle and Ellipse stop short of the bottom
        // edge; the - 1 keeps the triangle inside the box.
        const POINT corners[] = {{(box.left + box.right) / 2, box.top}, {box.right, box.bottom - 1},
                                 {box.left, box.bottom - 1}};
        Polygon(context, corners, 3);
        break;
    }
    case report::Mark::Circle: Ellipse(context, box.left, box.top, box.right, box.bottom); break;
    case report::Mark::Continuation: {
        // A hook: down and to the right.
        const int stem = box.left + size / 4;
        const int foot = box.top + size * 7 / 10;
        const POINT down[] = {{stem, box.top}, {stem, foot}, {box.right, foot}};
        const POINT head[] = {{box.right - size * 3 / 10, box.top + size * 4 / 10}, {box.right, foot},
                              {box.right - size * 3 / 10, box.bottom}};
        Polyline(context, down, 3);
        Polyline(context, head, 3);
        break;
    }
    }
}

} // namespace

COLORREF ColourRef(report::Rgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); }

report::Rgb RgbOf(COLORREF colour) { return {GetRValue(colour), GetGValue(colour), GetBValue(colour)}; }

void PaintReportMargin(HDC context, const report::ReportViewModel& model, std::size_t row, int top, int numbers,
                       int lineHeight, int characterWidth)
{
    const report::ShownRows::Row shown = model.Rows().RowAt(row);
    // A line cut into several rows gets its number once, at its first piece. Lines count from 0 in
    // the model and from 1 on screen.
    if (numbers > 0 && shown.piece == 0) {
        const std::wstring number = std::to_wstring(shown.line + 1);
        RECT area{0, top, numbers - characterWidth / 2, top + lineHeight};
        SetBkMode(context, TRANSPARENT);
        SetTextColor(context, GetSysColor(COLOR_BTNTEXT));
        DrawTextW(context, number.c_str(), static_cast<int>(number.size()), &area,
                  DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
    const int size = std::max(3, static_cast<int>(std::lround(lineHeight * report::MarkShare)));
    // Centres the mark in a square of the row's height: a mark of 10 in a row of 16 starts 3 in
    // and 3 down.
    const int left = numbers + (lineHeight - size) / 2;
    const int markTop = top + (lineHeight - size) / 2;
    const report::MessageKind kind = model.Text().Kind(shown.line);
    HPEN pen = CreatePen(PS_SOLID, 1, GetSysColor(COLOR_BTNTEXT));
    HBRUSH brush = CreateSolidBrush(ColourRef(report::KindColour(kind, RgbOf(GetSysColor(COLOR_WINDOW)))));
    HGDIOBJ previousPen = SelectObject(context, pen);
    HGDIOBJ previousBrush = SelectObject(context, brush);
    PaintMark(context, report::MarkOf(kind, shown.piece > 0), RECT{left, markTop, left + size, markTop + size});
    // The old objects go back first, since a pen or brush must not be deleted while it is
    // selected.
    SelectObject(context, previousBrush);
    SelectObject(context, previousPen);
    DeleteObject(brush);
    DeleteObject(pen);
}
