#pragma once

#include <QDialog>

#include "windows/qt/first_show_placement.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

// The configuration view: the six tool and document paths held in memory,
// listed in a fixed-pitch font. What the user types into it is never read back.
class TConfig_Form : public QDialog {
    Q_OBJECT
public:
    // mainWindow is the window it is centred on at its first showing.
    explicit TConfig_Form(QWidget* mainWindow);

    // Rebuilds the listing from the global paths and names the file in use.
    void ShowConfig();
    void Button1Click();

    static constexpr int ClientWidth = 551;
    static constexpr int ClientHeight = 196;

    QPushButton* Button1 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    // Which Durvan.par the paths come from and go to: beside the program or
    // the user's own.
    QLabel* FileLabel = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    FirstShowPlacement placement_;
};

// The main window's "Pokaż konfigurację" fills the one configuration view.
void ShowConfig();
