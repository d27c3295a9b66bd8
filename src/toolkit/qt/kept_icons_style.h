#pragma once

#include <map>

#include <QIcon>
#include <QProxyStyle>

// The application's style, with each standard icon looked up once: the
// look-up in the icon theme costs milliseconds (thousands of file tests), and
// every box would otherwise repeat it for its own icon and its buttons'.
class KeptIconsStyle : public QProxyStyle {
public:
    // Takes base over; it is the style the application would have had.
    explicit KeptIconsStyle(QStyle* base) : QProxyStyle(base) {}

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption* option = nullptr,
                       const QWidget* widget = nullptr) const override;

private:
    mutable std::map<StandardPixmap, QIcon> kept_;
};
