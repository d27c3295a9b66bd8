#pragma once

#include <string>

#include <QMainWindow>

#include "toolkit/file_dialog.h"
#include "toolkit/font_choice.h"

class QAction;
class ReportFindBar;
class ReportView;

// The report name last passed to LoadReport: a bare name in WorkDir, or a
// chosen file with its folder.
extern std::string LastReportName;

// The report window: one text report whole, read-only, in a fixed-pitch font.
// Modeless; closing it only hides it.
class TRaport_Form : public QMainWindow {
    Q_OBJECT
public:
    explicit TRaport_Form(QWidget* parent = nullptr);

    ReportView* Memo1 = nullptr;
    ReportFindBar* FindBar = nullptr;
    toolkit::FileDialog OpenDialog1{toolkit::FileDialogKind::Open};
    // The last font confirmed in the font dialog; it opens on the report's font.
    toolkit::FontChoice FontDialog1;

    void ZamknijRaportClick();
    void RefreshClick();
    void CzytajNowyClick();
    void Czcionka1Click();
    // F3 and Shift+F3: the find bar's text again; the bar opens while it has none.
    void FindAgain(bool forward);

    // The outer size and place of the first showing.
    static constexpr int FirstLeft = 140;
    static constexpr int FirstTop = 8;
    static constexpr int FirstWidth = 709;
    static constexpr int FirstHeight = 615;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    using Handler = void (TRaport_Form::*)();

    void CreateMenu();
    void CreateFindBar();
    QAction* AddCommand(const char* name, const QString& caption, Handler handler);

    bool shown_ = false;
    // Where the window was when last hidden; some window managers place a
    // window anew each time it is mapped.
    QPoint lastPlace_;
    QSize lastSize_;
};

// Loads the report name (a bare name in WorkDir, or a path) into the report window
// without showing it; a missing file is reported in a warning box, and false
// returned.
bool LoadReport(const std::string& name);
// "Kompletny raport kompilacji": shows the report window, then the compile
// log, with the line that the last compile's box showed selected.
void ShowCompileReport();
