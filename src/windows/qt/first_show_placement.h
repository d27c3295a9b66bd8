#pragma once

#include <optional>

#include <QMargins>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <QSize>

class QWidget;

// Where a window centred on its owner goes: the centre of the owner's frame,
// with a negative left or top raised to 0 so the title bar stays reachable.
QPoint CentredPlace(const QRect& ownerFrame, const QSize& windowSize);
// The frame cut and moved to lie inside the work area of a screen.
QRect InsideWorkArea(const QRect& frame, const QRect& workArea);

// Centres a dialog on its owner (the screen when it has none), inside the
// screen's work area, at its first showing only; every later showing opens it where it was when last hidden.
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

// Puts a window's outer frame (the window manager's frame, or the window itself
// where none is drawn) at a place at its first showing, inside the screen's
// work area (cut to it where larger), and, when an outer size
// is given, sizes the client so that the frame has it. Window managers tell the
// frame's margins only after the window is mapped, so the size follows each
// change of the margins until the window is first hidden; the user's own moves
// and resizes are left alone.
class OuterFramePlacement : public QObject {
public:
    OuterFramePlacement(QWidget* window, QPoint place, std::optional<QSize> outerSize = std::nullopt);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    enum class Stage { BeforeShow, Showing, Done };

    void Place();

    QWidget* window_;
    QPoint place_;
    std::optional<QSize> outerSize_;
    QMargins appliedMargins_;
    Stage stage_ = Stage::BeforeShow;
};
