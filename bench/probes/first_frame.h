#pragma once

#include <cstdint>
#include <functional>

#include <QApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include "bench_support.h"

// Waits for the first paint of a widget and notes when that whole frame is
// done: the paint pass of a window runs to its end before any queued timer,
// so the zero timer fires once every child of the window has painted too.
// Then it ends the event loop.
class FirstFrame : public QObject {
public:
    // ready tells whether a paint shows what is awaited; every paint does when
    // it is empty. With a loop of its own, that loop ends rather than the
    // application's, which would close the windows.
    explicit FirstFrame(QObject* painted, std::function<bool()> ready = {}, QEventLoop* loop = nullptr)
        : ready_(std::move(ready)), loop_(loop)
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
                if (loop_)
                    loop_->quit();
                else
                    QApplication::quit();
            });
        }
        return QObject::eventFilter(watched, event);
    }

private:
    std::function<bool()> ready_;
    QEventLoop* loop_ = nullptr;
    bool seen_ = false;
    std::int64_t doneNs_ = 0;
};
