#include "windows/qt/first_show_placement.h"

#include <algorithm>

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "toolkit/window_place.h"

namespace {

toolkit::WindowRect FromQt(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }
QRect ToQt(const toolkit::WindowRect& rect) { return {rect.left, rect.top, rect.width, rect.height}; }

// The work area of the screen the window is on, or of the first screen.
QRect WorkAreaOf(const QWidget* window)
{
    QScreen* screen = window->screen() ? window->screen() : QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace

QPoint CentredPlace(const QRect& ownerFrame, const QSize& windowSize)
{
    return ToQt(toolkit::CentredOn(FromQt(ownerFrame), windowSize.width(), windowSize.height())).topLeft();
}

QRect InsideWorkArea(const QRect& frame, const QRect& workArea)
{
    return ToQt(toolkit::InsideWorkArea(FromQt(frame), FromQt(workArea)));
}

void FirstShowPlacement::Shown(QWidget* window)
{
    if (lastPlace_) {
        window->move(*lastPlace_);
        return;
    }
    const QRect workArea = WorkAreaOf(window);
    const QRect ownerFrame = owner_ ? owner_->frameGeometry() : workArea;
    // Some window systems tell the frame only after the first showing; until
    // then the frame geometry is the bare size, the best guess there is.
    const QSize frameSize = window->frameGeometry().size();
    const QRect frame = InsideWorkArea(QRect(CentredPlace(ownerFrame, frameSize), frameSize), workArea);
    if (frame.size() != frameSize)
        window->resize(window->size() - (frameSize - frame.size()));
    window->move(frame.topLeft());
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
    const QSize outer = outerSize_ ? *outerSize_ : window_->size().grownBy(appliedMargins_);
    const QRect frame = InsideWorkArea(QRect(place_, outer), WorkAreaOf(window_));
    window_->setGeometry(QRect(frame.topLeft() + QPoint(appliedMargins_.left(), appliedMargins_.top()),
                               frame.size().shrunkBy(appliedMargins_)));
}
