#pragma once

#include <string>
#include <vector>

#include <X11/Xlib.h>

namespace bench {

// For XSetErrorHandler: a window can vanish between its creation and our
// requests about it.
int IgnoreXError(Display*, XErrorEvent*);

// The bytes of a window's property of that type (32-bit items as longs, as
// Xlib hands them); empty where it has none.
std::vector<unsigned char> Property(Display* display, Window window, const char* name, Atom type,
                                    long longLength = 1024);

// The window's _NET_WM_NAME.
std::string WindowTitle(Display* display, Window window);

} // namespace bench
