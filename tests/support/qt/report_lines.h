#pragma once

#include <QString>

#include "windows/qt/report_view.h"

// A line of the report a view holds, decoded, and all of them, each followed by '\n'.
inline QString LineAt(const ReportView& view, qsizetype line)
{
    return line < 0 ? QString() : QString::fromStdU16String(view.Report().Line(std::size_t(line)));
}

inline QString WholeText(const ReportView& view)
{
    QString text;
    for (qsizetype line = 0; line < view.LineCount(); ++line)
        text += LineAt(view, line) + QLatin1Char('\n');
    return text;
}
