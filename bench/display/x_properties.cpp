/*
 * Copies window properties out of Xlib's memory into vectors and makes a title of one of them. A
 * failed read, as on a vanished window, gives an empty result, provided IgnoreXError is installed
 * to keep Xlib's default handler from ending the process.
 */
#include "x_properties.h"

namespace bench {

int IgnoreXError(Display*, XErrorEvent*) { return 0; }

std::vector<unsigned char> Property(Display* display, Window window, const char* name, Atom type, long longLength)
{
    Atom actual = 0;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<unsigned char> bytes;
    if (XGetWindowProperty(display, window, XInternAtom(display, name, False), 0, longLength, False, type, &actual,
                           &format, &count, &after, &data) == Success &&
        data) {
        // Where long has 8 bytes, three 32-bit items take 24 bytes here, not 12.
        const std::size_t size = format == 32 ? count * sizeof(long) : count * std::size_t(format / 8);
        bytes.assign(data, data + size);
    }
    if (data)
        XFree(data);
    return bytes;
}

std::string WindowTitle(Display* display, Window window)
{
    const std::vector<unsigned char> name =
        Property(display, window, "_NET_WM_NAME", XInternAtom(display, "UTF8_STRING", False));
    return std::string(name.begin(), name.end());
}

} // namespace bench
