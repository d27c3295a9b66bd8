#pragma once

#include <functional>

class QWidget;

// Runs action once, at the first paint of the widget that reaches the
// screen: a picture of it rendered before its window is exposed is a paint
// too, and does not count. Nothing runs if the widget goes first.
void AtFirstScreenPaint(QWidget& widget, std::function<void()> action);
