/*
 * Asks the X server directly about windows, over a connection separate from Qt's, so tests see
 * what the window manager really did. The connection is opened on first use from the session's
 * display name, so the session must be set and ready by then. Queries about a window that has
 * vanished give an empty or zero result. The waiting functions repeat such queries until they hold
 * or time runs out, most of their conditions being built on TopLevelAncestor and the property
 * readers.
 */
#include "desktop/support/x_windows.h"

#include <chrono>
#include <cstdlib>
#include <functional>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPixmap>
#include <QScreen>
#include <QThread>
#include <QWidget>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include "desktop/support/desktop_session.h"
#include "support/x/x_session.h"

namespace {

constexpr int PollStepMs = 20;
// A frame that keeps its place this long is taken as settled.
constexpr int SettledMs = 150;

// Windows vanish while they are looked at; such a query just fails.
int IgnoreError(Display*, XErrorEvent*)
{
    // Xlib ignores this value. What matters is that the handler returns, since the default one
    // would end the test binary.
    return 0;
}

Display* Connection()
{
    // Set up once and kept for the life of the process. The error handler is process-wide, so it
    // also covers errors on Qt's connection if that goes through Xlib.
    static Display* display = [] {
        XSetErrorHandler(IgnoreError);
        return XOpenDisplay(Desktop().DisplayName().c_str());
    }();
    return display;
}

Window Root()
{
    return DefaultRootWindow(Connection());
}

// The ancestor of window that is a child of the root window.
std::optional<Window> TopLevelAncestor(Window window)
{
    Display* display = Connection();
    // Climbs one parent at a time, from the client through the frame's inner windows, until the
    // parent is the root. A window without a frame is its own top level.
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned int count = 0;
        if (!XQueryTree(display, window, &root, &parent, &children, &count))
            return std::nullopt;
        // Xlib allocates the list of children on every query, wanted or not, and the caller has to
        // free it.
        if (children)
            XFree(children);
        if (parent == root)
            return window;
        window = parent;
    }
}

bool HasProperty(Window window, const char* name)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom atom = XInternAtom(Connection(), name, False);
    // Asks for zero length, since only the type matters: it comes back as None when the window has
    // no such property.
    const bool found = XGetWindowProperty(Connection(), window, atom, 0, 0, False, AnyPropertyType, &type, &format,
                                          &count, &after, &data) == Success &&
                       type != None;
    if (data)
        XFree(data);
    return found;
}

std::string WindowTitle(Window window)
{
    Display* display = Connection();
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::string title;
    // The UTF-8 title is preferred, with the older WM_NAME below as fallback. The length counts
    // 32-bit units, so 1024 allows 4096 bytes; format 8 makes count a number of bytes.
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False), 0, 1024, False,
                           XInternAtom(display, "UTF8_STRING", False), &type, &format, &count, &after,
                           &data) == Success &&
        data && format == 8)
        title.assign(reinterpret_cast<const char*>(data), count);
    if (data)
        XFree(data);
    char* name = nullptr;
    if (title.empty() && XFetchName(display, window, &name) && name) {
        title = name;
        XFree(name);
    }
    return title;
}

// The client windows below a frame: those that carry WM_STATE.
void CollectClients(Window window, std::vector<Window>& clients)
{
    // The search stops at the first window with WM_STATE, which the window manager sets on
    // clients, so a client's own inner windows are not listed.
    if (HasProperty(window, "WM_STATE")) {
        clients.push_back(window);
        return;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    if (!XQueryTree(Connection(), window, &root, &parent, &children, &count))
        return;
    for (unsigned int i = 0; i < count; ++i)
        CollectClients(children[i], clients);
    if (children)
        XFree(children);
}

// The window a running EWMH window manager names on the root window, which it
// names on itself as well.
bool WindowManagerAnnounced()
{
    auto named = [](Window window) -> std::optional<Window> {
        Atom type = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        std::optional<Window> found;
        if (XGetWindowProperty(Connection(), window, XInternAtom(Connection(), "_NET_SUPPORTING_WM_CHECK", False), 0,
                               1, False, XA_WINDOW, &type, &format, &count, &after, &data) == Success &&
            data && type == XA_WINDOW && count == 1)
            found = Window(*reinterpret_cast<const unsigned long*>(data));
        if (data)
            XFree(data);
        return found;
    };
    const std::optional<Window> check = named(Root());
    // A root property left behind by a window manager that is gone names a window that no longer
    // answers, so the second look fails.
    return check && named(*check) == check;
}

}  // namespace

// The condition is tried before the clock is looked at, so it runs at least once even with a limit
// of 0. Qt events are handled between tries, which lets the test's own windows be mapped and
// painted.
bool WaitUntil(const std::function<bool()>& condition, int timeoutMs)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() > limit)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, PollStepMs);
        QThread::msleep(PollStepMs);
    }
    return true;
}

std::optional<QRect> OuterFrame(unsigned long window)
{
    const std::optional<Window> outer = TopLevelAncestor(window);
    XWindowAttributes attributes;
    if (!outer || !XGetWindowAttributes(Connection(), *outer, &attributes))
        return std::nullopt;
    // X keeps the border outside width and height: a frame 800 wide with a border of 1 covers 802
    // pixels. Its position is already in root coordinates, because its parent is the root.
    const int border = attributes.border_width;
    return QRect(attributes.x, attributes.y, attributes.width + 2 * border, attributes.height + 2 * border);
}

std::optional<QRect> ClientRect(unsigned long window)
{
    XWindowAttributes attributes;
    int left = 0, top = 0;
    Window child = 0;
    // The attributes give a position relative to the parent, which is the frame for a managed
    // window, so the corner is translated to root coordinates.
    if (!XGetWindowAttributes(Connection(), window, &attributes) ||
        !XTranslateCoordinates(Connection(), window, Root(), 0, 0, &left, &top, &child))
        return std::nullopt;
    return QRect(left, top, attributes.width, attributes.height);
}

std::optional<unsigned long> TransientFor(unsigned long window)
{
    Window owner = 0;
    // A hint that names window 0 counts as having no owner.
    if (!XGetTransientForHint(Connection(), window, &owner) || !owner)
        return std::nullopt;
    return owner;
}

std::vector<QSize> IconSizes(unsigned long window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    std::vector<QSize> sizes;
    if (XGetWindowProperty(Connection(), window, XInternAtom(Connection(), "_NET_WM_ICON", False), 0, 1 << 20,
                           False, XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && format == 32) {
        // Width, height, then that many pixels, for each icon in turn; Xlib hands 32-bit items as longs.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        // The loop needs room for a width and a height. A 32 by 32 icon takes 2 + 1024 = 1026
        // items, so the next one would start at item 1026.
        for (unsigned long at = 0; at + 2 <= count;) {
            const unsigned long width = items[at], height = items[at + 1];
            sizes.emplace_back(int(width), int(height));
            at += 2 + width * height;
        }
    }
    if (data)
        XFree(data);
    return sizes;
}

// The pid is what the client wrote on its own window; 0 means the property is missing or has
// another shape.
pid_t WindowPid(unsigned long window)
{
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    pid_t pid = 0;
    if (XGetWindowProperty(Connection(), window, XInternAtom(Connection(), "_NET_WM_PID", False), 0, 1, False,
                           XA_CARDINAL, &type, &format, &count, &after, &data) == Success &&
        data && count == 1 && format == 32)
        pid = pid_t(*reinterpret_cast<const unsigned long*>(data));
    if (data)
        XFree(data);
    return pid;
}

// Framed means that the window is viewable, sits inside a parent other than the root, and has kept
// its frame's place and size for SettledMs.
bool WaitUntilFramed(QWidget& window, int timeoutMs)
{
    const Window client = window.winId();
    std::optional<QRect> last;
    auto settledSince = std::chrono::steady_clock::now();
    return WaitUntil(
        [&] {
            XWindowAttributes attributes;
            const std::optional<Window> outer = TopLevelAncestor(client);
            if (!outer || *outer == client || !XGetWindowAttributes(Connection(), client, &attributes) ||
                attributes.map_state != IsViewable)
                return false;
            const std::optional<QRect> frame = OuterFrame(client);
            const std::optional<QRect> inside = ClientRect(client);
            const auto now = std::chrono::steady_clock::now();
            // The first sighting and every later change restart the clock. A frame that last moved
            // at 100 milliseconds is accepted from 250 on.
            if (!last || frame != last || !inside) {
                last = frame;
                settledSince = now;
                return false;
            }
            return now - settledSince >= std::chrono::milliseconds(SettledMs);
        },
        timeoutMs);
}

// Waits for both signs of a withdrawn window, back under the root and no longer viewable, since
// they need not arrive together.
bool WaitUntilUnframed(QWidget& window, int timeoutMs)
{
    const Window client = window.winId();
    return WaitUntil(
        [&] {
            XWindowAttributes attributes;
            const std::optional<Window> outer = TopLevelAncestor(client);
            return outer && *outer == client && XGetWindowAttributes(Connection(), client, &attributes) &&
                   attributes.map_state != IsViewable;
        },
        timeoutMs);
}

// Handles no Qt events, unlike WaitUntil, so a window of this process becomes viewable without Qt
// getting a chance to paint it. The short sleep keeps that moment brief.
bool WaitViewableUnpainted(unsigned long window, int timeoutMs)
{
    const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        XWindowAttributes attributes;
        if (XGetWindowAttributes(Connection(), window, &attributes) && attributes.map_state == IsViewable)
            return true;
        if (std::chrono::steady_clock::now() > limit)
            return false;
        QThread::msleep(2);
    }
}

QImage WindowPixels(unsigned long window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(Connection(), window, &attributes))
        return {};
    XImage* image = XGetImage(Connection(), window, 0, 0, unsigned(attributes.width), unsigned(attributes.height),
                              AllPlanes, ZPixmap);
    // XGetImage fails for a window that is not viewable, for example, and the caller then gets a
    // null image.
    if (!image)
        return {};
    QImage pixels(attributes.width, attributes.height, QImage::Format_RGB32);
    // Takes the low 24 bits of each pixel as red, green and blue, which fits a 24-bit screen, and
    // sets the unused top byte to opaque.
    for (int y = 0; y < attributes.height; ++y)
        for (int x = 0; x < attributes.width; ++x)
            pixels.setPixel(x, y, 0xFF000000u | (XGetPixel(image, x, y) & 0xFFFFFFu));
    XDestroyImage(image);
    return pixels;
}

void ClearToBackground(unsigned long window)
{
    // A width and height of 0 reach to the window's far edges. The last argument asks for no
    // expose events, so the client is not told to repaint; XSync returns once the server has
    // cleared the area.
    XClearArea(Connection(), window, 0, 0, 0, 0, False);
    XSync(Connection(), False);
}

// Builds a line for failure messages, such as "viewable, framed 100,80 402x322, client 101,101
// 400x300 on :5", with "?" for a rectangle that could not be read.
std::string WindowState(unsigned long window)
{
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(Connection(), window, &attributes))
        return "no such window";
    const std::optional<Window> outer = TopLevelAncestor(window);
    const std::optional<QRect> frame = OuterFrame(window);
    const std::optional<QRect> client = ClientRect(window);
    auto text = [](const std::optional<QRect>& r) {
        return r ? std::to_string(r->x()) + "," + std::to_string(r->y()) + " " + std::to_string(r->width()) + "x" +
                       std::to_string(r->height())
                 : std::string("?");
    };
    return std::string(attributes.map_state == IsViewable ? "viewable" : "not viewable") +
           (outer && *outer != window ? ", framed " : ", not framed ") + text(frame) + ", client " + text(client) +
           " on " + Desktop().DisplayName() + (WindowManagerAnnounced() ? "" : ", where no window manager is announced");
}

std::vector<unsigned long> ClientWindowsNamed(const std::string& title)
{
    std::vector<Window> clients;
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned int count = 0;
    // The server lists the root's children from bottom to top, so the result is in stacking order
    // too.
    if (XQueryTree(Connection(), Root(), &root, &parent, &children, &count)) {
        for (unsigned int i = 0; i < count; ++i)
            CollectClients(children[i], clients);
        if (children)
            XFree(children);
    }
    std::vector<unsigned long> named;
    for (Window client : clients)
        if (WindowTitle(client) == title)
            named.push_back(client);
    return named;
}

std::optional<unsigned long> WaitForClientWindow(const std::string& title, int timeoutMs)
{
    std::optional<unsigned long> found;
    WaitUntil(
        [&] {
            const std::vector<unsigned long> windows = ClientWindowsNamed(title);
            // With several matches the last is taken, the topmost in the stacking order.
            if (!windows.empty())
                found = windows.back();
            return found.has_value();
        },
        timeoutMs);
    return found;
}

void SaveScreenForReview(const std::string& fileName)
{
    const char* folder = std::getenv("DURVAN_RENDER_DIR");
    // Pictures are saved only when the variable names a folder; a failed save does not fail the
    // test.
    if (!folder || !*folder)
        return;
    QGuiApplication::primaryScreen()->grabWindow(0).save(QString::fromStdString(std::string(folder) + "/" + fileName));
}
