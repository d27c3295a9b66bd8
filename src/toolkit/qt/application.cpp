#include "toolkit/qt/application.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QStyleFactory>
#include <QTimer>
#include <QTranslator>
#include <QWidget>

#include "toolkit/error_box.h"
#include "toolkit/qt/kept_icons_style.h"
#include "toolkit/qt/owner_window.h"
#include "toolkit/qt/pictures.h"
#include "toolkit/qt/qt_toolkit.h"

DurvanApplication::DurvanApplication(int& argc, char** argv)
    : QApplication(argc, argv), toolkit_(std::make_unique<QtToolkit>())
{
    // Ties the windows to the installed menu entry (durvan.desktop), for the
    // desktop's task list and icon.
    setDesktopFileName(QStringLiteral("durvan"));
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    toolkit::InstallToolkit(toolkit_.get());
    // Around the style chosen so far, which a -style argument or QT_STYLE_OVERRIDE may have picked.
    setStyle(new KeptIconsStyle(QStyleFactory::create(style()->name())));
    // Every window, box and dialog of the program carries its icon.
    setWindowIcon(PictureIcon(QStringLiteral("app_icon"), QSize(32, 32)));
}

DurvanApplication::~DurvanApplication()
{
    if (&toolkit::UI() == toolkit_.get())
        toolkit::InstallToolkit(nullptr);
}

bool DurvanApplication::notify(QObject* receiver, QEvent* event)
{
    // Once the first window is on the screen, the boxes are readied while the
    // user reads it, not while the user waits for a box.
    if (!firstPaintSeen_ && event->type() == QEvent::Paint) {
        firstPaintSeen_ = true;
        QTimer::singleShot(0, this, [this] { toolkit_->PrepareBoxes(); });
    }
    if (event->type() == QEvent::WindowActivate && receiver->isWidgetType())
        NoteWindowActivated(static_cast<QWidget*>(receiver));
    bool handled = true;
    toolkit::RunCommand([&] { handled = QApplication::notify(receiver, event); });
    return handled;
}
