#include "toolkit/qt/application.h"

#include <exception>

#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include "toolkit/error_box.h"
#include "toolkit/qt/qt_toolkit.h"

DurvanApplication::DurvanApplication(int& argc, char** argv)
    : QApplication(argc, argv), toolkit_(std::make_unique<QtToolkit>())
{
    auto* translator = new QTranslator(this);
    if (translator->load(QLocale(QLocale::Polish, QLocale::Poland), QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        installTranslator(translator);
    toolkit::InstallToolkit(toolkit_.get());
}

DurvanApplication::~DurvanApplication()
{
    if (&toolkit::UI() == toolkit_.get())
        toolkit::InstallToolkit(nullptr);
}

bool DurvanApplication::notify(QObject* receiver, QEvent* event)
{
    // What a handler did before the error stays done; the program goes on.
    try {
        return QApplication::notify(receiver, event);
    } catch (const std::exception& error) {
        toolkit::ShowException(error.what());
    } catch (...) {
        toolkit::ShowException(std::string());
    }
    return true;
}
