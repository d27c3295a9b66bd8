#include "windows/win32/forms.h"

#include "windows/win32/About_Unit.h"
#include "windows/win32/Config_Unit.h"
#include "windows/win32/Main_Unit.h"
#include "windows/win32/Raport_Unit.h"
#include "toolkit/win32/win32_toolkit.h"

TMain_Form* Main_Form = nullptr;
TAbout_Form* About_Form = nullptr;
TConfig_Form* Config_Form = nullptr;
TRaport_Form* Raport_Form = nullptr;

void CreateForms(Win32Toolkit& toolkit)
{
    Main_Form = new TMain_Form();
    About_Form = new TAbout_Form(Main_Form->Handle());
    Config_Form = new TConfig_Form(Main_Form->Handle());
    Raport_Form = new TRaport_Form();
    UseReportWindow(Raport_Form);
    toolkit.SetStatusSink([](const std::string& file, const std::string& compiler, const std::string& editor) {
        if (Main_Form)
            Main_Form->SetStatusPanels(file, compiler, editor);
    });
    toolkit.SetTipSink([](const std::string& path) {
        if (Main_Form)
            Main_Form->SetStatusFileTip(path);
    });
}

void DestroyForms()
{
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
