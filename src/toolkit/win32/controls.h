#pragma once

#include <string>

#include <windows.h>

// The controls of the windows, placed and sized in the design's pixels (96
// dots per inch) and shown at the screen's.

// The design's pixels (96 dots per inch) in the screen's.
int Scaled(int designPixels);
// The screen's dots per inch.
int ScreenDpi();

// A font of the design: a face and a character height in design pixels.
// Fonts live as long as the program.
HFONT DesignFont(const wchar_t* face, int pixelHeight, bool bold = false, BYTE charset = DEFAULT_CHARSET);
// "Fixedsys" where the system has it, else a fixed-pitch face of that height.
HFONT FixedPitchFont(int pixelHeight);

// A child control at a design place and size, in the given font.
HWND AddControl(HWND parent, const wchar_t* className, const std::wstring& text, DWORD style, int left, int top,
                int width, int height, int id, HFONT font, DWORD extendedStyle = 0);
// A label as wide and high as its text, at a design place.
HWND AddLabel(HWND parent, const std::wstring& text, int left, int top, HFONT font, int id = -1);
// The design size of the text in that font.
SIZE TextSize(const std::wstring& text, HFONT font);

// The window's text, UTF-8.
std::string WindowText(HWND window);

// Where a window of this outer size goes when centred on the owner's frame:
// a negative left or top is raised to 0, so the title bar stays reachable.
POINT CentredPlace(const RECT& ownerFrame, SIZE windowSize);
// The navy of the captions on this face, or the blue that reads on a dark one.
COLORREF CaptionBlueOn(COLORREF face);
// Moves and sizes the window's outer frame to frame, cut and moved to lie
// inside the work area of the monitor it is nearest to.
void PlaceInsideWorkArea(HWND window, const RECT& frame);
