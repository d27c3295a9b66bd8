/*
 * An event filter owned by the widget waits for a paint event while the native window is exposed,
 * then runs the action and deletes itself.
 */
#include "toolkit/qt/first_screen_paint.h"

#include <utility>

#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace {

class FirstScreenPaint : public QObject {
public:
    FirstScreenPaint(QWidget& widget, std::function<void()> action)
        : QObject(&widget)
        , widget_(widget)
        , action_(std::move(action))
    {
        widget.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint && widget_.windowHandle() && widget_.windowHandle()->isExposed() &&
            action_) {
            // Filter and action are both dropped before the call, so a paint caused by the action
            // cannot run it again.
            widget_.removeEventFilter(this);
            std::exchange(action_, nullptr)();
            deleteLater();
        }
        // The widget still gets its paint event, after the action.
        return false;
    }

private:
    QWidget& widget_;
    std::function<void()> action_;
};

} // namespace

void AtFirstScreenPaint(QWidget& widget, std::function<void()> action)
{
    new FirstScreenPaint(widget, std::move(action));
}
