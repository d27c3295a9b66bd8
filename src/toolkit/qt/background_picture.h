#pragma once

class QWidget;

// Gives a top-level window that has just been asked onto the screen a
// picture of itself as its X background, so that the X server draws it whole
// the moment the window manager maps it, where the program would paint it
// only after the window's expose has come back. Its first paint takes the
// picture back, so that no later exposure shows what the window has since
// changed. Does nothing off X11, or where the window's pixels are not plain
// 24-bit colour.
void GiveBackgroundPicture(QWidget& window);
