#pragma once

#include <QFont>
#include <QString>

#include "toolkit/qt/message_boxes.h"
#include "toolkit/toolkit.h"

class QObject;
class QWidget;

// The toolkit on Qt Widgets.
class QtToolkit : public toolkit::Toolkit {
public:
    int MessageBox(const std::string& text, const std::string& caption, int flags) override;
    bool RunFileDialog(toolkit::FileDialogKind kind, toolkit::FileDialogState& state) override;
    bool RunFontDialog(toolkit::FontChoice& font) override;
    toolkit::ProcessWaitResult WaitForProcess(platform::WatchedProcess& process, const std::string& sourceName,
                                              int limitMs) override;
    void KeepPainted() override;
    // Readies what the first box of each kind would otherwise spend its first
    // milliseconds on; for the program to call while it waits for the user.
    void PrepareBoxes() override;
    // How long a wait runs before the busy box shows.
    static constexpr int BusyBoxDelayMs = 300;
    // How long a wait runs before the boxes that may follow it are readied.
    static constexpr int ReadyBoxesAfterMs = 5;

private:
    // Readies one more box, then asks for the next step while the wait lasts.
    void ReadyNextBox(QObject& wait);

    ReadyBoxes readyBoxes_;
};

// Paths and file contents are bytes; on Linux they are UTF-8 by convention.
QString FromBytes(const std::string& bytes);
std::string ToBytes(const QString& text);
// The face a font choice names, as the font dialog and the windows apply it.
QFont FontOf(const toolkit::FontChoice& choice);
