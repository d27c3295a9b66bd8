#pragma once

#include <optional>

#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window centred on its owner goes: the centre of the owner's frame,
// with a negative left or top raised to 0 so the title bar stays reachable.
QPoint CentredPlace(const QRect& ownerFrame, const QSize& windowSize);

// Centres a dialog on its owner (the screen when it has none) at its first
// showing only; every later showing opens it where it was when last hidden.
// The dialog calls Shown from showEvent and Hidden from hideEvent.
class FirstShowPlacement {
public:
    explicit FirstShowPlacement(QWidget* owner) : owner_(owner) {}

    void Shown(QWidget* window);
    void Hidden(const QWidget* window);

private:
    QPointer<QWidget> owner_;
    std::optional<QPoint> lastPlace_;
};
