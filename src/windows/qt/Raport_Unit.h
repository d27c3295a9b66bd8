#pragma once

#include <string>

#include <QMainWindow>

#include "report_command/report_command.h"
#include "toolkit/file_dialog.h"
#include "toolkit/font_choice.h"

class QAction;
class ReportFindBar;
class ReportView;

// The report window: one text report whole, read-only, in a fixed-pitch font.
// Modeless; closing it only hides it.
class TRaport_Form : public QMainWindow, public ReportCommandWindow {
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

    void SetCaption(const std::string& caption) override;
    void ShowText(std::unique_ptr<report::ReportLoad> load) override;
    const report::ReportText& ShownText() const override;
    void WhenIndexed(std::function<bool()> attempt) override;
    void SelectLine(std::size_t line) override;
    void ShowInFront() override;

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
