/*
 * Waits for a process in two stages, both in Wait. First a plain event loop runs without user
 * input until the process ends or the time to show the box comes; if the process still runs, the
 * dialog itself is executed until the process ends, the limit passes or the user stops it. One
 * timer and, where there is a wait handle, one socket notifier serve both stages, their first
 * connections being cut before the second are made.
 */
#include "toolkit/qt/busy_box.h"

#include <algorithm>
#include <cstdint>
#include <memory>

#include <QEventLoop>
#include <QLabel>
#include <QPushButton>
#include <QSocketNotifier>
#include <QTimer>
#include <QVBoxLayout>

#include "platform/process.h"

BusyBox::BusyBox(QWidget* parent, const QString& sourceName) : QDialog(parent)
{
    setWindowTitle(QStringLiteral("Kompilacja..."));
    setWindowModality(Qt::ApplicationModal);
    setWindowFlags(windowFlags() & ~Qt::WindowContextHelpButtonHint & ~Qt::WindowCloseButtonHint);
    auto* layout = new QVBoxLayout(this);
    auto* name = new QLabel(QStringLiteral("Kompilacja pliku %1").arg(sourceName), this);
    name->setObjectName(QStringLiteral("sourceName"));
    seconds_ = new QLabel(this);
    seconds_->setObjectName(QStringLiteral("seconds"));
    auto* stop = new QPushButton(QStringLiteral("Przerwij"), this);
    stop->setObjectName(QStringLiteral("Przerwij"));
    layout->addWidget(name);
    layout->addWidget(seconds_);
    layout->addWidget(stop, 0, Qt::AlignHCenter);
    connect(stop, &QPushButton::clicked, this, &QDialog::reject);
    setFixedWidth(300);
}

// The timer calls this every few milliseconds, but the label changes once a second: 1999 ms still
// shows 1. Starting from -1, the first call always writes the 0.
void BusyBox::UpdateSeconds()
{
    const qint64 seconds = elapsed_.elapsed() / 1000;
    if (seconds != shownSeconds_) {
        shownSeconds_ = seconds;
        seconds_->setText(QStringLiteral("Upłynęło sekund: %1").arg(seconds));
    }
}

toolkit::ProcessWaitResult BusyBox::Wait(platform::WatchedProcess& process, int limitMs, int showAfterMs)
{
    using toolkit::ProcessWaitResult;
    // Both limits count from here, so the time before the box shows is part of limitMs.
    elapsed_.start();
    UpdateSeconds();

    // Until the box shows, the windows repaint but take no input.
    QEventLoop quiet;
    QTimer poll;
    // Often enough that the box comes within a few milliseconds of the compiler
    // where the system cannot tell its end at once.
    poll.setInterval(2);
    QObject::connect(&poll, &QTimer::timeout, &quiet, [&] {
        // If limitMs is the shorter, the quiet stage ends there, and the first tick of the box
        // closes it as timed out.
        if (process.WaitForExit(0) || elapsed_.elapsed() >= std::min(showAfterMs, limitMs))
            quiet.quit();
    });
    // The pidfd turns readable the moment the compiler ends (and stays so).
    std::unique_ptr<QSocketNotifier> ended;
    if (const std::intptr_t handle = process.WaitHandle(); handle >= 0) {
        ended = std::make_unique<QSocketNotifier>(qintptr(handle), QSocketNotifier::Read);
        QObject::connect(ended.get(), &QSocketNotifier::activated, &quiet, [&] {
            if (process.WaitForExit(0)) {
                // The handle stays readable, so the notifier would otherwise fire again at every
                // turn of the loop.
                ended->setEnabled(false);
                quiet.quit();
            }
        });
    }
    poll.start();
    quiet.exec(QEventLoop::ExcludeUserInputEvents);
    // Only the connection goes; the timer keeps ticking for the second stage.
    poll.disconnect();
    if (ended)
        ended->disconnect();

    ProcessWaitResult result = ProcessWaitResult::Exited;
    if (!process.WaitForExit(0)) {
        // The exit is tested before the limit, so a process that ends just at the limit counts as
        // exited.
        QObject::connect(&poll, &QTimer::timeout, this, [&] {
            UpdateSeconds();
            if (process.WaitForExit(0))
                done(QDialog::Accepted);
            else if (elapsed_.elapsed() >= limitMs)
                done(2);
        });
        if (ended)
            QObject::connect(ended.get(), &QSocketNotifier::activated, this, [&] {
                if (process.WaitForExit(0)) {
                    ended->setEnabled(false);
                    done(QDialog::Accepted);
                }
            });
        const int code = exec();
        // Rejected is 0 and Accepted 1, which leaves 2 free for the timeout. Only the user's stop
        // calls Stop() here.
        if (code == QDialog::Rejected) {
            process.Stop();
            result = ProcessWaitResult::StoppedByUser;
        } else if (code == 2) {
            result = ProcessWaitResult::TimedOut;
        }
    }
    poll.stop();
    return result;
}
