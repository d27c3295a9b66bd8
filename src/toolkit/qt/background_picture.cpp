/*
 * Draws a window into an image, uploads the image to the X server as a pixmap and makes that the
 * window's background. GiveBackgroundPicture drives the steps: it checks the window, asks for its
 * geometry and attributes, renders while the answers travel, and goes on only if HoldsRgb32Pixels
 * finds that the image's bytes can be sent unconverted. PutPicture then sends the rows and
 * SetBackground installs the pixmap; SetBackground also removes it again from the callback given
 * to AtFirstScreenPaint. The requests go out on Qt's own X connection, in the order they are made
 * here.
 */
#include "toolkit/qt/background_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

#include <QGuiApplication>
#include <QImage>
#include <QSysInfo>
#include <QWidget>
#include <xcb/xcb.h>

#include "toolkit/qt/first_screen_paint.h"

namespace {

// xcb allocates replies with malloc and leaves them to the caller, so they are released with free,
// not delete.
template <class Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

template <class Reply>
ReplyPointer<Reply> Owned(Reply* reply)
{
    return ReplyPointer<Reply>(reply, &std::free);
}

// The layout of QImage::Format_RGB32 on this machine, as the server's pixels.
bool HoldsRgb32Pixels(xcb_connection_t* connection, xcb_visualid_t visualId, std::uint8_t depth)
{
    const xcb_setup_t* setup = xcb_get_setup(connection);
    const bool littleEndian = QSysInfo::ByteOrder == QSysInfo::LittleEndian;
    // An RGB32 pixel is one 32-bit word in the machine's byte order, so the server must read words
    // in the same order.
    if (depth != 24 || setup->image_byte_order != (littleEndian ? XCB_IMAGE_ORDER_LSB_FIRST : XCB_IMAGE_ORDER_MSB_FIRST))
        return false;
    // Depth 24 does not settle the storage: a server may pack pixels in 3 bytes. Only 4-byte
    // pixels with rows padded to 32 bits match the rows of the image.
    bool fourBytesAPixel = false;
    for (auto format = xcb_setup_pixmap_formats_iterator(setup); format.rem; xcb_format_next(&format))
        if (format.data->depth == depth)
            fourBytesAPixel = format.data->bits_per_pixel == 32 && format.data->scanline_pad == 32;
    if (!fourBytesAPixel)
        return false;
    // The visual tells which bits hold which colour; the masks must match a word laid out as
    // 0xRRGGBB.
    for (auto screen = xcb_setup_roots_iterator(setup); screen.rem; xcb_screen_next(&screen))
        for (auto depths = xcb_screen_allowed_depths_iterator(screen.data); depths.rem; xcb_depth_next(&depths))
            for (auto visual = xcb_depth_visuals_iterator(depths.data); visual.rem; xcb_visualtype_next(&visual))
                if (visual.data->visual_id == visualId)
                    return visual.data->_class == XCB_VISUAL_CLASS_TRUE_COLOR && visual.data->red_mask == 0xFF0000 &&
                           visual.data->green_mask == 0xFF00 && visual.data->blue_mask == 0xFF;
    return false;
}

void SetBackground(xcb_connection_t* connection, xcb_window_t window, std::uint32_t pixmap)
{
    xcb_change_window_attributes(connection, window, XCB_CW_BACK_PIXMAP, &pixmap);
}

// Sends the picture in requests the server accepts.
void PutPicture(xcb_connection_t* connection, xcb_pixmap_t pixmap, const QImage& picture)
{
    const xcb_gcontext_t context = xcb_generate_id(connection);
    xcb_create_gc(connection, context, pixmap, 0, nullptr);
    constexpr std::size_t RequestHeader = 24;
    // The server states its limit in units of 4 bytes.
    const std::size_t maxBytes = std::size_t(xcb_get_maximum_request_length(connection)) * 4 - RequestHeader;
    // With a limit above 1 MiB, a picture 800 pixels wide has 3200 bytes a row and goes 327 rows
    // at a time; 600 rows take two requests, of 327 and 273. The lower bound of 1 keeps the loop
    // moving.
    const int rowsAtOnce = std::max<int>(1, int(std::min<std::size_t>(maxBytes, 1 << 20) / picture.bytesPerLine()));
    for (int top = 0; top < picture.height(); top += rowsAtOnce) {
        const int rows = std::min(rowsAtOnce, picture.height() - top);
        xcb_put_image(connection, XCB_IMAGE_FORMAT_Z_PIXMAP, pixmap, context, picture.width(), rows, 0, top, 0, 24,
                      std::uint32_t(rows * picture.bytesPerLine()), picture.constScanLine(top));
    }
    xcb_free_gc(connection, context);
}

} // namespace

void GiveBackgroundPicture(QWidget& window)
{
    // The offscreen platform answers for X11 too, without a connection.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    xcb_connection_t* connection = x11 && QGuiApplication::platformName() == u"xcb" ? x11->connection() : nullptr;
    const qreal ratio = window.devicePixelRatioF();
    // The window must already have its native window, as winId() would otherwise create one. Only
    // whole ratios pass: 301 pixels times 1.5 is no whole number of device pixels.
    if (!connection || !window.isWindow() || !window.testAttribute(Qt::WA_WState_Created) || window.size().isEmpty() ||
        ratio != std::round(ratio))
        return;
    const auto windowId = xcb_window_t(window.winId());
    const xcb_get_geometry_cookie_t geometry = xcb_get_geometry(connection, windowId);
    const xcb_get_window_attributes_cookie_t attributes = xcb_get_window_attributes(connection, windowId);
    // The window manager frames and maps the window while the picture is drawn.
    xcb_flush(connection);

    // Sized in device pixels: a 400x200 window at ratio 2 gives an 800x400 image, which the ratio
    // set below lets render() fill in window coordinates.
    QImage picture(window.size() * ratio, QImage::Format_RGB32);
    picture.setDevicePixelRatio(ratio);
    window.render(&picture);

    const auto geometryReply = Owned(xcb_get_geometry_reply(connection, geometry, nullptr));
    const auto attributesReply = Owned(xcb_get_window_attributes_reply(connection, attributes, nullptr));
    // A reply is null when its request failed, for instance because the window is gone.
    if (!geometryReply || !attributesReply ||
        !HoldsRgb32Pixels(connection, attributesReply->visual, geometryReply->depth))
        return;
    const xcb_pixmap_t pixmap = xcb_generate_id(connection);
    xcb_create_pixmap(connection, 24, pixmap, windowId, std::uint16_t(picture.width()), std::uint16_t(picture.height()));
    // Filled before it becomes the background, since X does not define whether later drawing into
    // the pixmap would show.
    PutPicture(connection, pixmap, picture);
    SetBackground(connection, windowId, pixmap);
    // The window keeps the pixmap while it is its background.
    xcb_free_pixmap(connection, pixmap);
    // Already mapped: the server draws the background now; not yet: when mapped.
    xcb_clear_area(connection, 0, windowId, 0, 0, 0, 0);
    xcb_flush(connection);
    // Painted by the program, the window needs the picture no more.
    AtFirstScreenPaint(window, [connection, windowId] { SetBackground(connection, windowId, XCB_BACK_PIXMAP_NONE); });
}
