/*
 * Owns the program's four windows through global pointers, null until CreateForms runs and null
 * again after DestroyForms.
 */
#include "windows/qt/forms.h"

#include "windows/qt/About_Unit.h"
#include "windows/qt/Config_Unit.h"
#include "windows/qt/Main_Unit.h"
#include "windows/qt/Raport_Unit.h"

TMain_Form* Main_Form = nullptr;
TAbout_Form* About_Form = nullptr;
TConfig_Form* Config_Form = nullptr;
TRaport_Form* Raport_Form = nullptr;

void CreateForms()
{
    Main_Form = new TMain_Form();
    // About_Form and Config_Form are given Main_Form, so it has to exist before them.
    About_Form = new TAbout_Form(Main_Form);
    Config_Form = new TConfig_Form(Main_Form);
    Raport_Form = new TRaport_Form();
    UseReportWindow(Raport_Form);
    // Closing the main window ends the program even while the report is open.
    Raport_Form->setAttribute(Qt::WA_QuitOnClose, false);
}

void DestroyForms()
{
    // The report window is withdrawn before its form is deleted; Main_Form, which two other forms
    // were built on, goes last.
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
