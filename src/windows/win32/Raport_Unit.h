#pragma once

#include <memory>
#include <string>

#include "report_command/report_command.h"
#include "toolkit/file_dialog.h"
#include "toolkit/font_choice.h"
#include "toolkit/win32/form.h"

class ReportView;

// The report window: one text report whole, read-only, in a fixed-pitch font.
// Modeless; closing it only hides it.
class TRaport_Form : public Form, public ReportCommandWindow {
public:
    TRaport_Form();
    ~TRaport_Form() override;

    std::unique_ptr<ReportView> Memo1;
    toolkit::FileDialog OpenDialog1{toolkit::FileDialogKind::Open};
    // The font dialog's own font: the one it opens on, the last confirmed.
    toolkit::FontChoice FontDialog1;

    void ZamknijRaportClick();
    void RefreshClick();
    void CzytajNowyClick();
    void Czcionka1Click();

    void SetCaption(const std::string& caption) override { Form::SetCaption(caption); }
    void ShowText(std::unique_ptr<report::ReportLoad> load) override;
    const report::ReportText& ShownText() const override;
    void WhenIndexed(std::function<bool()> attempt) override;
    void SelectLine(std::size_t line) override;
    void ShowInFront() override;

    // F8 and Shift+F8, Ctrl+F, F3 and Shift+F3 from anywhere in the window;
    // Enter and Escape in the find bar.
    bool TranslateKeys(MSG& message) override;

    // The find bar under the text: opens it with its field focused, closes it.
    void OpenFindBar();
    void CloseFindBar();
    bool FindBarOpen() const;
    // Finds the find bar's text again; opens the bar when it is empty.
    void FindAgain(bool forward);

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void CreateControls() override;
    void Command(int id) override;

private:
    void OnSize();
    void OnSetFocus();
    void OnSysColorChange();
    void Arrange();

    HFONT chosenFont_ = nullptr;
    HACCEL accelerators_ = nullptr;
    HWND findLabel_ = nullptr;
    HWND findField_ = nullptr;
    HWND findResult_ = nullptr;
};
