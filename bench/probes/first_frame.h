#pragma once

#include <cstdint>
#include <functional>

#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>

#include "bench_support.h"

// Waits for the first paint of a widget and notes when that whole frame is
// done: the paint pass of a window runs to its end before any queued timer,
// so the zero timer fires once every child of the window has painted too.
// Then it ends the event loop.
class FirstFrame : public QObject {
public:
    // ready tells whether a paint shows what is awaited; every paint does when it is empty.
    explicit FirstFrame(QObject* painted, std::function<bool()> ready = {}) : ready_(std::move(ready))
    {
        painted->installEventFilter(this);
    }

    std::int64_t doneNs() const { return doneNs_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && !seen_ && (!ready_ || ready_())) {
            seen_ = true;
            QTimer::singleShot(0, this, [this] {
                doneNs_ = bench::NowNs();
                QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> ready_;
    bool seen_ = false;
    std::int64_t doneNs_ = 0;
};
