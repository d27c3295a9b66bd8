#pragma once

#include "toolkit/win32/form.h"

// The configuration view: the six tool and document paths held in memory,
// listed in a fixed-pitch font. What the user types into it is never read back.
class TConfig_Form : public Form {
public:
    // mainWindow is the window it is centred on at its first showing.
    explicit TConfig_Form(HWND mainWindow);

    // Rebuilds the listing from the global paths.
    void ShowConfig();
    void Button1Click();

    static constexpr int ClientWidth = 551;
    static constexpr int ClientHeight = 196;

    HWND Button1 = nullptr;
    HWND Memo1 = nullptr;
    // The configuration file the paths are read from and saved to.
    HWND FileLabel = nullptr;

protected:
    void CreateControls() override;
    void Command(int id) override;
};

// The main window's "Pokaż konfigurację" fills the one configuration view.
void ShowConfig();
