/*
 * Answers modal windows from timers, because a modal window's own loop holds up the calling test
 * but still delivers timer events. The answer must therefore be set up before the window opens.
 * Pressing a button by its text is one such answer, and a second timer fails the test if the
 * window stays open.
 */
#include "support/qt/modal_answer.h"

#include <memory>

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// An answer that did not close its window would leave the test waiting in
// the window's own loop: fail, and close it.
void CloseIfStillOpen(QWidget* modal)
{
    // The window may be destroyed before the two seconds are over; the QPointer is null by then.
    QPointer<QWidget> answered(modal);
    QTimer::singleShot(2000, [answered] {
        if (answered && answered->isVisible()) {
            ADD_FAILURE() << "the answered window is still open";
            if (auto* dialog = qobject_cast<QDialog*>(answered.data()))
                dialog->reject();
            else
                answered->close();
        }
    });
}

} // namespace

void AnswerNextModal(std::function<void(QWidget*)> answer, int timeoutMs)
{
    auto* poll = new QTimer;
    auto started = std::make_shared<QElapsedTimer>();
    started->start();
    QObject::connect(poll, &QTimer::timeout, poll, [poll, started, answer, timeoutMs] {
        if (QWidget* modal = QApplication::activeModalWidget(); modal && modal->isVisible()) {
            // Stopped before the answer runs: an answer that enters an event loop of its own would
            // otherwise let this timer fire again.
            poll->stop();
            poll->deleteLater();
            answer(modal);
            CloseIfStillOpen(modal);
        } else if (started->elapsed() > timeoutMs) {
            poll->stop();
            poll->deleteLater();
            ADD_FAILURE() << "no modal window came within " << timeoutMs << " ms";
        }
    });
    poll->start(10);
}

void PressInNextModal(const QString& buttonText, int timeoutMs)
{
    AnswerNextModal(
        [buttonText](QWidget* modal) {
            for (QAbstractButton* button : modal->findChildren<QAbstractButton*>()) {
                QString text = button->text();
                // Drops the shortcut mark, so "&OK" matches "OK".
                text.remove(QLatin1Char('&'));
                if (text == buttonText) {
                    button->click();
                    return;
                }
            }
            ADD_FAILURE() << "no button " << buttonText.toStdString() << " in the modal window";
            modal->close();
        },
        timeoutMs);
}
