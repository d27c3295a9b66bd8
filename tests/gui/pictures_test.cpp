#include <set>
#include <string>

#include <QColor>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <gtest/gtest.h>

namespace {

QImage Render(const QString& resource, QSize size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(resource);
    QPainter painter(&image);
    renderer.render(&painter);
    painter.end();
    return image;
}

// Share of the pixels that are drawn, and how many colours they use.
struct Coverage {
    double drawn = 0;
    std::size_t colours = 0;
};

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
    EXPECT_EQ(found, expected);

    for (const std::string& name : found) {
        const QString resource = QStringLiteral(":/pictures/") + QString::fromStdString(name);
        EXPECT_TRUE(QSvgRenderer(resource).isValid()) << name;
        const QImage image = Render(resource, QSize(55, 55));
        const Coverage coverage = Measure(image);
        // A picture, not a blank or a single blot of colour.
        EXPECT_GT(coverage.drawn, 0.25) << name;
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

} // namespace
