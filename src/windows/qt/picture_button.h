#pragma once

#include <QToolButton>

// A picture button whose keyboard focus shows: a frame in the palette's
// highlight round the picture, which the style's own dotted line hardly is
// on a 55-pixel picture.
class PictureButton : public QToolButton {
public:
    using QToolButton::QToolButton;

    static constexpr int FocusFrameWidth = 2;

protected:
    void paintEvent(QPaintEvent* event) override;
};
