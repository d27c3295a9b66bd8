#include "toolkit/qt/kept_icons_style.h"

QIcon KeptIconsStyle::standardIcon(StandardPixmap standardIcon, const QStyleOption* option,
                                   const QWidget* widget) const
{
    // An option can ask for another state of the icon; those are not kept.
    if (option)
        return QProxyStyle::standardIcon(standardIcon, option, widget);
    const auto kept = kept_.find(standardIcon);
    if (kept != kept_.end())
        return kept->second;
    return kept_.emplace(standardIcon, QProxyStyle::standardIcon(standardIcon, nullptr, widget)).first->second;
}
