/*
 * Renders the SVG pictures in the program's resources and checks that they load, draw something
 * and stay sharp on a screen with two device pixels to the logical one. Render turns a resource
 * into an image of a given size and Measure judges how much of it is drawn. Contains searches one
 * image for another, which lets the last test tell whether a button shows the picture drawn for
 * its real pixels or an enlarged smaller one. Images can also be written to a folder for viewing.
 */
#include <cstdlib>
#include <set>
#include <string>

#include <QApplication>
#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QSvgRenderer>
#include <QToolButton>
#include <gtest/gtest.h>

#include "toolkit/qt/pictures.h"
#include "windows/qt/Main_Unit.h"

namespace {

QImage Render(const QString& resource, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    // A new QImage has undefined contents. The fill makes pixels the picture leaves alone
    // transparent, which Measure relies on to tell drawn from empty.
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&image);
    renderer.render(&painter);
    // The painter is finished before the image is handed out, so no painting is open on it when it
    // is returned.
    painter.end();
    return image;
}

// Share of the pixels that are drawn, and how many colours they use.
struct Coverage {
    double drawn = 0;
    std::size_t colours = 0;
};

// Counts a pixel as drawn when it is more than half opaque, so faint smoothed edges add neither to
// the share nor to the colours. The share runs from 0 to 1; the image must not be empty, since its
// area is the divisor.
Coverage Measure(const QImage& image)
{
    std::set<QRgb> colours;
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            if (qAlpha(pixel) > 128) {
                ++drawn;
                colours.insert(pixel);
            }
        }
    return {double(drawn) / (image.width() * image.height()), colours.size()};
}

void SaveForReview(const QImage& image, const QString& name)
{
    const QString folder = qEnvironmentVariable("DURVAN_RENDER_DIR");
    // Without the environment variable nothing is written, so an ordinary run leaves no files
    // behind.
    if (folder.isEmpty())
        return;
    QDir().mkpath(folder);
    image.save(QDir(folder).filePath(name));
}

TEST(Pictures, EveryPictureLoadsAndDrawsAtButtonSize)
{
    const std::set<std::string> expected{"about.svg",       "app_icon.svg",     "compile.svg", "compiler_doc.svg",
                                         "editor.svg",      "language_doc.svg", "library_doc.svg",
                                         "new_file.svg",    "open_file.svg",    "run.svg"};
    std::set<std::string> found;
    for (const QString& name : QDir(QStringLiteral(":/pictures")).entryList(QDir::Files))
        found.insert(name.toStdString());
    // Comparing the sets catches a picture missing from the resources as well as one added without
    // being listed here.
    EXPECT_EQ(found, expected);

    for (const std::string& name : found) {
        const QString resource = QStringLiteral(":/pictures/") + QString::fromStdString(name);
        EXPECT_TRUE(QSvgRenderer(resource).isValid()) << name;
        const QImage image = Render(resource, QSize(55, 55));
        const Coverage coverage = Measure(image);
        // A picture, not a blank or a single blot of colour.
        EXPECT_GT(coverage.drawn, 0.25) << name;
        // At 55 by 55 there are 3025 pixels, so the two limits ask for at least 757 drawn pixels
        // and at least 9 colours.
        EXPECT_GT(coverage.colours, 8u) << name;
        SaveForReview(image, QString::fromStdString(name).replace(QLatin1String(".svg"), QLatin1String("_55.png")));
    }
}

TEST(Pictures, AboutPictureAndIconHaveTheirNaturalSizes)
{
    EXPECT_EQ(QSvgRenderer(QStringLiteral(":/pictures/about.svg")).defaultSize(), QSize(160, 217));
    EXPECT_EQ(QSvgRenderer(QStringLiteral(":/pictures/app_icon.svg")).defaultSize(), QSize(32, 32));
    // The about picture is opaque: it fills its whole area.
    EXPECT_DOUBLE_EQ(Measure(Render(QStringLiteral(":/pictures/about.svg"), QSize(160, 217))).drawn, 1.0);
    for (int size : {32, 48, 256}) {
        const QImage icon = Render(QStringLiteral(":/pictures/app_icon.svg"), QSize(size, size));
        EXPECT_GT(Measure(icon).drawn, 0.8) << size;
        SaveForReview(icon, QStringLiteral("app_icon_%1.png").arg(size));
    }
}

// True when the opaque pixels of the picture lie, each exactly, somewhere
// near the top-left of image (what shows through elsewhere is the button's).
// Drawing on another surface may round a channel by a step or two.
bool Alike(QRgb a, QRgb b)
{
    // The limit holds for each channel on its own: 100 and 103 are alike, 100 and 104 are not.
    constexpr int Rounding = 3;
    return std::abs(qRed(a) - qRed(b)) <= Rounding && std::abs(qGreen(a) - qGreen(b)) <= Rounding &&
           std::abs(qBlue(a) - qBlue(b)) <= Rounding && std::abs(qAlpha(a) - qAlpha(b)) <= Rounding;
}

// Tries each offset from 0 to reach in both directions and gives up on one at its first differing
// pixel. The image must be at least reach pixels wider and higher than the picture, or the lookup
// would leave it. With opaqueOnly, pixels that are not fully opaque are skipped, so a picture
// without opaque pixels would match at the first offset.
bool Contains(const QImage& image, const QImage& picture, int reach, bool opaqueOnly)
{
    for (int dy = 0; dy <= reach; ++dy)
        for (int dx = 0; dx <= reach; ++dx) {
            bool same = true;
            for (int y = 0; same && y < picture.height(); ++y)
                for (int x = 0; same && x < picture.width(); ++x)
                    if (!opaqueOnly || qAlpha(picture.pixel(x, y)) == 255)
                        same = Alike(image.pixel(x + dx, y + dy), picture.pixel(x, y));
            if (same)
                return true;
        }
    return false;
}

TEST(Pictures, ButtonsAndIconAreDrawnForThePixelsTheyFill)
{
    constexpr qreal ratio = 2.0;
    TMain_Form form;
    const auto* button = form.findChild<QToolButton*>(QStringLiteral("BtnKompiluj"));
    ASSERT_NE(button, nullptr);
    const QPixmap sharp = button->icon().pixmap(QSize(55, 55), ratio);
    EXPECT_EQ(sharp.devicePixelRatio(), ratio);
    // The icon is asked for in logical pixels: 55 at a ratio of 2 must give 110 real ones.
    EXPECT_EQ(sharp.size(), QSize(110, 110)) << "a 55-pixel picture enlarged";
    const QImage picture = Render(QStringLiteral(":/pictures/compile.svg"), QSize(110, 110))
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    EXPECT_TRUE(Contains(sharp.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied), picture, 0, false));
    // A control for the check above: the small rendering stretched to 110 must not pass as the
    // picture drawn at 110, or the match would prove nothing.
    const QImage enlarged = Render(QStringLiteral(":/pictures/compile.svg"), QSize(55, 55)).scaled(110, 110);
    EXPECT_FALSE(Contains(enlarged.convertToFormat(QImage::Format_ARGB32_Premultiplied), picture, 0, false))
        << "the comparison cannot tell a sharp picture from an enlarged one";

    // The button painted on a screen of that ratio, as its paint event paints
    // it, shows the picture drawn for its pixels, at whatever size the style
    // leaves for it inside the frame.
    QImage screen(button->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    // With the ratio set, the painter works in logical coordinates, so the button's own rectangle
    // covers the whole of the larger image.
    screen.setDevicePixelRatio(ratio);
    screen.fill(Qt::transparent);
    QStyleOptionToolButton option;
    option.initFrom(button);
    option.rect = button->rect();
    option.icon = button->icon();
    option.iconSize = button->iconSize();
    option.toolButtonStyle = button->toolButtonStyle();
    option.subControls = QStyle::SC_ToolButton;
    QPainter painter(&screen);
    button->style()->drawComplexControl(QStyle::CC_ToolButton, &option, &painter, button);
    painter.end();
    screen.setDevicePixelRatio(1.0);
    SaveForReview(screen, QStringLiteral("compile_button_x2.png"));
    bool shown = false;
    // The size the style leaves for the icon is not known, so each side from 40 to 55 is tried.
    // The reach is the room left over: for a button 56 wide, side 55 leaves 112 - 110 = 2 and side
    // 40 leaves 112 - 80 = 32. The same reach serves the height, so the button has to be at least
    // as high as it is wide.
    for (int side = 40; side <= 55 && !shown; ++side) {
        const QImage drawn = Render(QStringLiteral(":/pictures/compile.svg"), QSize(side, side) * ratio)
                                 .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        shown = Contains(screen, drawn, button->width() * int(ratio) - drawn.width(), true);
    }
    EXPECT_TRUE(shown) << "the button does not show the picture drawn for its pixels";

    const QPixmap icon = QApplication::windowIcon().pixmap(QSize(32, 32), ratio);
    EXPECT_EQ(icon.size(), QSize(64, 64));
    EXPECT_EQ(QApplication::windowIcon().availableSizes(), QList<QSize>{QSize(32, 32)})
        << "the window manager gets the one icon it always got";
}

} // namespace
