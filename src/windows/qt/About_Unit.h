#pragma once

#include <QDialog>

#include "windows/qt/first_show_placement.h"

class QFrame;
class QLabel;
class QPlainTextEdit;
class QPushButton;

// The About window: picture, a short note beside it, the author line, the
// "Zamknij" button and a fixed description. It reads no state of the program.
class TAbout_Form : public QDialog {
    Q_OBJECT
public:
    // mainWindow is the window it is centred on at its first showing.
    explicit TAbout_Form(QWidget* mainWindow);

    void ZamknijClick();
    void setVisible(bool visible) override;

    static constexpr int ClientWidth = 321;
    static constexpr int ClientHeight = 478;
    static constexpr QSize PictureSize{160, 217};

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label5 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label6 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Label7 = nullptr;
    QLabel* Label8 = nullptr;
    QLabel* Label9 = nullptr;
    QLabel* Label10 = nullptr;
    QFrame* Bevel1 = nullptr;
    QLabel* Label3 = nullptr;
    QPushButton* Zamknij = nullptr;
    QPlainTextEdit* Memo1 = nullptr;

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void CreatePicture();
    void CreateNote();
    void CreateAuthorLine();
    void CreateButton();
    void CreateDescription();
    // What is expensive and unseen until then: the picture and the fitting of the description.
    void PrepareFirstShowing();

    FirstShowPlacement placement_;
};
