/*
 * Starts the program, runs its event loop and takes the forms down, returning 2 without a display
 * and 1 when the work directory can't be prepared.
 */
#include <cstdio>

#include "commands/status_bar.h"
#include "platform/display.h"
#include "toolkit/qt/application.h"
#include "windows/qt/Main_Unit.h"
#include "windows/qt/forms.h"
#include "globals/startup_error.h"

int main(int argc, char** argv)
{
    // Asked before the application object exists, because Qt ends the process itself when it can't
    // open a display.
    if (!platform::DisplayAvailable()) {
        std::fputs("Durvan: nie ma tu ekranu graficznego (nie ustawiono DISPLAY ani WAYLAND_DISPLAY).\n"
                   "Uruchom Durvana w sesji graficznej.\n",
                   stderr);
        return 2;
    }
    DurvanApplication app(argc, argv);
    CreateForms();
    if (!PrepareWorkDirOrExplain()) {
        DestroyForms();
        return 1;
    }
    UpdateStatusBar();
    Main_Form->show();
    app.exec();
    DestroyForms();
    return 0;
}
