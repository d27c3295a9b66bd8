#pragma once

#include <cstddef>

#include <windows.h>

#include "toolkit/win32/window_object.h"

// A child window that shows rows of text of one height: scrolled down by rows
// and sideways by pixels, both bars always shown (disabled while all is in
// sight), as a text box has them. A count of rows beyond an int's reach
// scrolls in proportion.
class RowView : public WindowObject {
public:
    std::size_t FirstRow() const { return firstRow_; }
    // Pixels scrolled sideways.
    int Left() const { return left_; }
    std::size_t VisibleRows() const;
    int LineHeight() const { return lineHeight_; }

protected:
    // How many rows there are, and how wide all is in pixels; the bars follow.
    void SetContent(std::size_t rows, int width);
    // The rows' height, and a sideways step of the bar's arrows.
    void SetMetrics(int lineHeight, int step);
    // Scrolls to the row and the sideways place, as far as there is to scroll.
    void ScrollTo(std::size_t firstRow, int left);
    // The size and the scroll bars' and the wheel's messages; the rest to the system.
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    void UpdateScrollBars();
    void OnSize();
    void OnVerticalScroll(int request);
    void OnHorizontalScroll(int request);
    void OnMouseWheel(int delta);

    std::size_t rowCount_ = 0;
    int contentWidth_ = 0;
    int lineHeight_ = 16;
    int step_ = 8;
    std::size_t firstRow_ = 0;
    int left_ = 0;
    int wheelRemainder_ = 0;
};
