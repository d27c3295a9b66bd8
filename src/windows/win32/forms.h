#pragma once

// The four windows, created once at start-up (main window first) and alive
// until the program ends.
class TMain_Form;
class TAbout_Form;
class TConfig_Form;
class TRaport_Form;

extern TMain_Form* Main_Form;
extern TAbout_Form* About_Form;
extern TConfig_Form* Config_Form;
extern TRaport_Form* Raport_Form;

void CreateForms();
void DestroyForms();
