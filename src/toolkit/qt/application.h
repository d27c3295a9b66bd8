#pragma once

#include <memory>
#include <utility>

#include <QApplication>

#include "toolkit/error_box.h"

class QtToolkit;

// The application object: installs the Qt toolkit and Qt's Polish texts, and
// is where an error that leaves a window's command is caught and shown in the
// error box, whether the command ran for an event or for a control's signal.
class DurvanApplication : public QApplication {
public:
    DurvanApplication(int& argc, char** argv);
    ~DurvanApplication() override;

    // A control's signal runs a window's command. Qt's signal code lets no
    // exception pass, so the error is caught before it leaves the command.
    template <typename Sender, typename Signal, typename Command>
    static void ConnectCommand(Sender* sender, Signal signal, QObject* context, Command command)
    {
        QObject::connect(sender, signal, context,
                         [command = std::move(command)] { toolkit::RunCommand(command); });
    }

    bool notify(QObject* receiver, QEvent* event) override;
    QtToolkit& qtToolkit() { return *toolkit_; }

private:
    std::unique_ptr<QtToolkit> toolkit_;
    bool firstPaintSeen_ = false;
};
