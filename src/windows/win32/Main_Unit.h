/*
 * Declares the window that turns menu, button and keyboard input into the program's main commands.
 * Input comes in through TranslateKeys, HandleMessage and Command, and the click handlers run the
 * commands. What the commands need shown comes back through the private overrides at the end,
 * which other code reaches by the base interfaces.
 */
#pragma once

#include <string>

#include "main_menu/main_menu.h"
#include "toolkit/status_panels.h"
#include "toolkit/win32/form.h"

// The main window: menu, eight picture buttons and the status bar, built from
// the main menu's tables. Every handler only runs its command of the table.
class TMain_Form : public Form, public MainCommandWindow, private toolkit::StatusPanelView {
public:
    TMain_Form();
    ~TMain_Form() override;

    void NoweZadanieClick();
    void BtnNoweZadanieClick();
    void OtworzZadanieClick();
    void BtnCzytajZadanieClick();
    void Koniec1Click();
    void Uruchom_edytorClick();
    void BtnGoTo_edytorClick();
    void Kompiluj1Click();
    void BtnKompilujClick();
    void Uruchom1Click();
    void BtnUruchomClick();
    void RaportKompilacjiClick();
    void Szukajedytora1Click();
    void Szukajkompilatora1Click();
    void SzukajArcobatReaderaClick();
    void SzukajOpisuBibliotekClick();
    void SzukajOpisuJezykaClick();
    void SzukajOpisuKompilatoraClick();
    void ZapiszKonfiguracjeClick();
    void PokazKonfiguracjeClick();
    void Pomoc1Click();
    void OpisBibliotekClick();
    void Pomocopisjzyka1Click();
    void OpisJezykaClick();
    void Pomocopis1Click();
    void OpisKompilatoraClick();
    void Oprogramie1Click();

    bool TranslateKeys(MSG& message) override;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    // Takes an id as numbered in command_ids.h: menu items count from 101 and buttons from 201,
    // left to right, so the third button is 203.
    void Command(int id) override;

private:
    HBRUSH OnCtlColorStatic(HDC context, HWND control);
    void OnClose();
    void OnPaint();
    void OnStartUpWork();
    HMENU CreateMenus();
    void CreateAccelerators();
    void CreateButtons();
    void CreateLabels();
    void CreateStatusBar();
    void AddButton(const MainButton& entry, int buttonId);
    // The StatusPanelView base is private, so code outside the class cannot convert the window to
    // it; the class itself has to hand that interface out.
    void ShowStatusPanels(const toolkit::StatusPanelTexts& texts) override;
    void EndProgram() override;
    void ShowConfigurationView() override;
    void ShowAboutWindow() override;

    HACCEL accelerators_ = nullptr;
    HWND toolTips_ = nullptr;
    HWND statusBar_ = nullptr;
    HWND navyLabel_ = nullptr;
    bool startUpWorkPlanned_ = false;
};
