#pragma once

#include <QDeadlineTimer>
#include <QTest>

#include "windows/qt/report_view.h"

// The report is read between the window's events: the events run until it
// has all of it, or the time is up.
inline bool LoadedWithin(const ReportView& view, int milliseconds)
{
    const QDeadlineTimer deadline(milliseconds);
    while (view.Loading() && !deadline.hasExpired())
        QTest::qWait(5);
    return !view.Loading();
}
