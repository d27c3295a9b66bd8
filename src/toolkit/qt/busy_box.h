#pragma once

#include <QDialog>
#include <QElapsedTimer>

#include "toolkit/toolkit.h"

class QLabel;

// The box that stands over the program while the compiler runs: it names the
// source file, counts the seconds and offers to stop the compiler.
class BusyBox : public QDialog {
    Q_OBJECT
public:
    BusyBox(QWidget* parent, const QString& sourceName);

    toolkit::ProcessWaitResult Wait(platform::WatchedProcess& process, int limitMs, int showAfterMs);

private:
    void UpdateSeconds();

    QLabel* seconds_;
    qint64 shownSeconds_ = -1;
    QElapsedTimer elapsed_;
};
