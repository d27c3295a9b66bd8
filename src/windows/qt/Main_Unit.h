#pragma once

#include <QMainWindow>

#include "main_menu/main_menu.h"
#include "toolkit/status_panels.h"

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QToolButton;

// The main window: menu, eight picture buttons and the status bar, built from
// the main menu's tables. Every handler only runs its command of the table.
class TMain_Form : public QMainWindow, public MainCommandWindow, private toolkit::StatusPanelView {
    Q_OBJECT
public:
    explicit TMain_Form(QWidget* parent = nullptr);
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

    static constexpr int ClientHeight = main_window::ClientHeight;

private:
    void CreateMenus();
    void CreateButtons(QWidget* client);
    void CreateLabels(QWidget* client);
    void CreateStatusBar(QWidget* client);
    void AddButton(QWidget* client, const MainButton& entry);
    // A menu item, its shortcut or a button runs its command of the table.
    template <typename Sender, typename Signal>
    void Dispatch(Sender* sender, Signal signal, MainCommand command);
    void ShowStatusPanels(const toolkit::StatusPanelTexts& texts) override;
    void EndProgram() override;
    void ShowConfigurationView() override;
    void ShowAboutWindow() override;

    QLabel* panels_[3] = {};
};
