/*
 * Turns SVG resources into icons rendered at each size asked for, not scaled from one bitmap.
 * PictureIcon wraps a PictureEngine in a QIcon; the engine's paint goes through its pixmap, which
 * calls RenderPicture once for each size and mode and keeps the result.
 */
#include "toolkit/qt/pictures.h"

#include <cmath>
#include <map>
#include <tuple>
#include <utility>

#include <QApplication>
#include <QIconEngine>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>

namespace {

QString Resource(const QString& name) { return QStringLiteral(":/pictures/%1.svg").arg(name); }

class PictureEngine : public QIconEngine {
public:
    PictureEngine(QString name, QSize nominal) : name_(std::move(name)), nominal_(nominal) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const qreal ratio = painter->device()->devicePixelRatio();
        // A 16x16 rectangle at ratio 2 is rendered as 32x32 pixels, and the ratio set next makes
        // it cover 16x16 again.
        QPixmap drawn = pixmap((QSizeF(rect.size()) * ratio).toSize(), mode, state);
        drawn.setDevicePixelRatio(ratio);
        painter->drawPixmap(rect, drawn);
    }

    // QIcon asks for the size in device pixels and sets the pixel ratio itself.
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State) override
    {
        // The state is not in the key, because on and off look the same.
        const auto key = std::make_tuple(size.width(), size.height(), int(mode));
        const auto kept = kept_.find(key);
        if (kept != kept_.end())
            return kept->second;
        QPixmap drawn = RenderPicture(name_, size, 1.0);
        if (mode != QIcon::Normal) {
            // Disabled and selected looks come from the style, as for any icon.
            QStyleOption option;
            option.palette = QApplication::palette();
            drawn = QApplication::style()->generatedIconPixmap(mode, drawn, &option);
        }
        return kept_.emplace(key, drawn).first->second;
    }

    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override { return {nominal_}; }
    // The copy takes the kept pixmaps along; QPixmap shares its data, so this costs little.
    QIconEngine* clone() const override { return new PictureEngine(*this); }
    QString key() const override { return QStringLiteral("DurvanPicture"); }

private:
    QString name_;
    QSize nominal_;
    std::map<std::tuple<int, int, int>, QPixmap> kept_;
};

} // namespace

QPixmap RenderPicture(const QString& name, QSize size, qreal ratio, const QColor& background)
{
    QPixmap pixmap(int(std::lround(size.width() * ratio)), int(std::lround(size.height() * ratio)));
    // A new pixmap's contents are undefined, and the SVG need not cover all of it.
    pixmap.fill(background);
    QSvgRenderer renderer(Resource(name));
    QPainter painter(&pixmap);
    renderer.render(&painter);
    // The painter must let go of the pixmap before it is changed. The ratio comes last, so that
    // the rendering above fills the whole pixmap in device pixels.
    painter.end();
    pixmap.setDevicePixelRatio(ratio);
    return pixmap;
}

// The QIcon takes ownership of the engine.
QIcon PictureIcon(const QString& name, QSize nominal) { return QIcon(new PictureEngine(name, nominal)); }
