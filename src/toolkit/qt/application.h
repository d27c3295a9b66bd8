#pragma once

#include <memory>

#include <QApplication>

class QtToolkit;

// The application object: installs the Qt toolkit and Qt's Polish texts, and
// shows in the error box any exception that still leaves an event handler
// (the windows run their commands through toolkit::RunCommand first).
class DurvanApplication : public QApplication {
public:
    DurvanApplication(int& argc, char** argv);
    ~DurvanApplication() override;

    bool notify(QObject* receiver, QEvent* event) override;
    QtToolkit& qtToolkit() { return *toolkit_; }

private:
    std::unique_ptr<QtToolkit> toolkit_;
    bool firstPaintSeen_ = false;
};
