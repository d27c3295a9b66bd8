/*
 * Creates and deletes the program's windows; the main window comes first because two of the others
 * take its handle.
 */
#include "windows/win32/forms.h"

#include "windows/win32/About_Unit.h"
#include "windows/win32/Config_Unit.h"
#include "windows/win32/Main_Unit.h"
#include "windows/win32/Raport_Unit.h"

TMain_Form* Main_Form = nullptr;
TAbout_Form* About_Form = nullptr;
TConfig_Form* Config_Form = nullptr;
TRaport_Form* Raport_Form = nullptr;

void CreateForms()
{
    Main_Form = new TMain_Form();
    About_Form = new TAbout_Form(Main_Form->Handle());
    Config_Form = new TConfig_Form(Main_Form->Handle());
    Raport_Form = new TRaport_Form();
    UseReportWindow(Raport_Form);
}

void DestroyForms()
{
    // The report window is withdrawn before it is deleted, so that the commands are not left with
    // a pointer to a dead window.
    UseReportWindow(nullptr);
    delete Raport_Form;
    delete Config_Form;
    delete About_Form;
    delete Main_Form;
    Raport_Form = nullptr;
    Config_Form = nullptr;
    About_Form = nullptr;
    Main_Form = nullptr;
}
