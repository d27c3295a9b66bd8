#include "windows/first_show_placement.h"

#include <algorithm>

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

QPoint CentredPlace(const QRect& ownerFrame, const QSize& windowSize)
{
    // Integer halves truncate toward zero, as the window toolkit's own centring does.
    const int left = ownerFrame.left() + (ownerFrame.width() - windowSize.width()) / 2;
    const int top = ownerFrame.top() + (ownerFrame.height() - windowSize.height()) / 2;
    return {std::max(left, 0), std::max(top, 0)};
}

void FirstShowPlacement::Shown(QWidget* window)
{
    if (lastPlace_) {
        window->move(*lastPlace_);
        return;
    }
    QRect ownerFrame;
    if (owner_)
        ownerFrame = owner_->frameGeometry();
    else if (QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen())
        ownerFrame = screen->availableGeometry();
    // Some window systems tell the frame only after the first showing; until
    // then the frame geometry is the bare size, the best guess there is.
    window->move(CentredPlace(ownerFrame, window->frameGeometry().size()));
    lastPlace_ = window->pos();
}

void FirstShowPlacement::Hidden(const QWidget* window)
{
    lastPlace_ = window->pos();
}

OuterFramePlacement::OuterFramePlacement(QWidget* window, QPoint place, std::optional<QSize> outerSize)
    : QObject(window), window_(window), place_(place), outerSize_(outerSize)
{
    window->installEventFilter(this);
}

bool OuterFramePlacement::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != window_ || stage_ == Stage::Done)
        return false;
    switch (event->type()) {
    case QEvent::Show:
        if (stage_ == Stage::BeforeShow) {
            stage_ = Stage::Showing;
            Place();
        }
        break;
    // The frame's margins arrive with no event of their own; on X they are
    // known by the first paint after the window manager reparented the window.
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::Paint:
    case QEvent::WindowActivate:
        if (stage_ == Stage::Showing && window_->windowHandle()) {
            const QMargins margins = window_->windowHandle()->frameMargins();
            if (margins != appliedMargins_) {
                appliedMargins_ = margins;
                Place();
            }
        }
        break;
    case QEvent::Hide:
        if (stage_ == Stage::Showing)
            stage_ = Stage::Done;
        break;
    default:
        break;
    }
    return false;
}

void OuterFramePlacement::Place()
{
    // The client's own rectangle from the margins just read: QWidget::move
    // would use the frame Qt noted for the widget, which may still be none.
    const QSize size = outerSize_ ? outerSize_->shrunkBy(appliedMargins_) : window_->size();
    window_->setGeometry(QRect(place_ + QPoint(appliedMargins_.left(), appliedMargins_.top()), size));
}
