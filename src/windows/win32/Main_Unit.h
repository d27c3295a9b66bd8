#pragma once

#include <string>

#include "toolkit/file_dialog.h"
#include "toolkit/win32/form.h"

// The main window: menu, eight picture buttons and the status bar. Every
// handler only calls the routine that owns its command.
class TMain_Form : public Form {
public:
    TMain_Form();
    ~TMain_Form() override;

    toolkit::FileDialog OpenDialog1{toolkit::FileDialogKind::Open};
    toolkit::FileDialog SaveDialog1{toolkit::FileDialogKind::Save};

    void SetStatusPanels(const std::string& file, const std::string& compiler, const std::string& editor);
    void SetStatusFileTip(const std::string& path);
    std::string PanelText(int index) const;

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

    static constexpr int ClientWidth = 552;
    static constexpr int ClientHeight = 110;
    static constexpr int Left = 0;
    static constexpr int Top = 1;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void Command(int id) override;

private:
    HBRUSH OnCtlColorStatic(HDC context, HWND control);
    void OnClose();
    HMENU CreateMenus();
    void CreateAccelerators();
    void CreateButtons();
    void CreateLabels();
    void CreateStatusBar();
    void AddButton(int id, int left, const wchar_t* hint, int picture);

    HACCEL accelerators_ = nullptr;
    HWND toolTips_ = nullptr;
    HWND statusBar_ = nullptr;
    HWND navyLabel_ = nullptr;
};
