#include "windows/first_show_placement.h"

#include <algorithm>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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
