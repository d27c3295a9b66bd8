#pragma once

#include "toolkit/win32/form.h"

// The About window: picture, a short note beside it, the author line, the
// "Zamknij" button and a fixed description. It reads no state of the program.
class TAbout_Form : public Form {
public:
    // mainWindow is the window it is centred on at its first showing.
    explicit TAbout_Form(HWND mainWindow);
    ~TAbout_Form() override;

    void ZamknijClick();

    static constexpr int ClientWidth = 321;
    static constexpr int ClientHeight = 478;

    HWND Zamknij = nullptr;
    HWND Memo1 = nullptr;
    HWND Label3 = nullptr;

protected:
    LRESULT HandleMessage(UINT message, WPARAM wParam, LPARAM lParam) override;
    void CreateControls() override;
    void Command(int id) override;

private:
    void OnPaint();
    HBRUSH OnCtlColorStatic(HDC context, HWND control);
    void CreateNote();
    void CreateAuthorLine();
    void CreateDescription();
    void PaintPicture(HDC context);

    HBITMAP picture_ = nullptr;
};
