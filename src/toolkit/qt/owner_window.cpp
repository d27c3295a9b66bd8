/*
 * Chooses the main window that boxes belong to and places dialogs over it. NoteWindowActivated
 * records the main window last activated; OwnerWindow prefers that one, then the active window,
 * then any visible main window.
 */
#include "toolkit/qt/owner_window.h"

#include <algorithm>

#include <QApplication>
#include <QMainWindow>
#include <QPointer>
#include <QScreen>

namespace {

// Becomes null by itself when the window is deleted, and CanOwn then refuses it.
QPointer<QWidget> lastOwner;

bool CanOwn(const QWidget* widget)
{
    return widget && widget->isWindow() && widget->isVisible() && qobject_cast<const QMainWindow*>(widget);
}

} // namespace

QWidget* OwnerWindow()
{
    if (CanOwn(lastOwner))
        return lastOwner;
    if (QWidget* active = QApplication::activeWindow(); CanOwn(active))
        return active;
    for (QWidget* window : QApplication::topLevelWidgets())
        if (CanOwn(window))
            return window;
    return nullptr;
}

void NoteWindowActivated(QWidget* widget)
{
    if (CanOwn(widget))
        lastOwner = widget;
}

void CentreOver(QWidget& dialog, const QWidget* owner)
{
    if (!owner)
        return;
    owner = owner->window();
    const QRect ownerFrame = owner->frameGeometry();
    // Not framed yet: the window manager will add to it what it added to the owner.
    const QSize frame = dialog.size() + (ownerFrame.size() - owner->size());
    const QRect screen = owner->screen()->availableGeometry();
    // An owner frame at 100, 800 wide, puts a 300 wide dialog frame at 100 + 250 = 350.
    const int left = ownerFrame.left() + (ownerFrame.width() - frame.width()) / 2;
    const int top = ownerFrame.top() + (ownerFrame.height() - frame.height()) / 2;
    // QRect's right() is the last pixel inside, hence the + 1. For a dialog larger than the screen
    // the inner max keeps clamp's bounds in order, and the top left corner stays visible.
    const QPoint frameCorner(std::clamp(left, screen.left(), std::max(screen.left(), screen.right() + 1 - frame.width())),
                             std::clamp(top, screen.top(), std::max(screen.top(), screen.bottom() + 1 - frame.height())));
    // Once its window exists, a dialog's position is its client's, inside the frame.
    const QPoint inset = dialog.testAttribute(Qt::WA_WState_Created) ? owner->geometry().topLeft() - ownerFrame.topLeft()
                                                                     : QPoint();
    dialog.move(frameCorner + inset);
}
