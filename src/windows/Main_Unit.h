#pragma once

#include <QMainWindow>

#include "commands/main_menu.h"
#include "toolkit/qt/status_panels.h"

class QAction;
class QLabel;
class QMenu;
class QStatusBar;
class QToolButton;

// The main window: menu, eight picture buttons and the status bar. Every
// handler only calls the routine that owns its command.
class TMain_Form : public QMainWindow, public MainCommandWindow, private StatusPanelOwner {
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

    static constexpr int ClientWidth = 552;
    static constexpr int ClientHeight = 110;
    // Where the outer frame goes at the first showing.
    static constexpr int FirstLeft = 0;
    static constexpr int FirstTop = 1;

private:
    void CreateMenus();
    void CreateButtons(QWidget* client);
    void CreateLabels(QWidget* client);
    void CreateStatusBar(QWidget* client);
    void AddButton(QWidget* client, const MainButton& entry);
    // A menu item, shortcut or button: its command, errors shown in the error box.
    void Dispatch(MainCommand command);
    void ShowStatusPanels(const QString& file, const QString& compiler, const QString& editor) override;
    void ShowStatusFileTip(const QString& path) override;
    void EndProgram() override;
    void ShowCompileReportWindow() override;
    void ShowConfigurationView() override;
    void ShowAboutWindow() override;

    // As many entries as ShowStatusPanels takes texts; the braces start them as null.
    QLabel* panels_[3] = {};
};
