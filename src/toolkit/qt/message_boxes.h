#pragma once

#include <array>
#include <memory>

#include <QFont>
#include <QMessageBox>
#include <QPointer>

#include "toolkit/qt/owner_window.h"
#include "toolkit/toolkit.h"

// The program's message box: centred over its owner, and on X11 drawn by the
// server the moment it is mapped (GiveBackgroundPicture).
class ProgramMessageBox : public CentredOverOwner<QMessageBox> {
public:
    using CentredOverOwner::CentredOverOwner;

    void setVisible(bool visible) override;
};

// The face a title bar draws the caption in, no larger than the window's.
QFont CaptionFont(QFont windowFont);
// Modality, icon and buttons, as the flags (BoxFlags) ask.
void SetUpBoxKind(QMessageBox& box, int flags);
// Text and caption; the box is widened to its caption.
void SetUpBoxTexts(QMessageBox& box, const QString& text, const QString& caption);
// A box whose text can be selected lays it out through a text document, over
// and over while it sizes itself. A text that lays out alike without one (no
// tab or carriage return) is sized and first painted without it, and can be
// selected from the next turn of the event loop. Called before the texts are set.
void HoldTextSelectionUntilPainted(QMessageBox& box, const QString& text);

// Matches the faces the boxes use and draws the letters of their texts in
// them off the screen, so that the glyphs are ready before the first box paints.
void PaintBoxLetters();

// Boxes built while the user waits for something else (the compiler), so
// that the box which follows costs only its showing: made, polished and
// given a native window that is not mapped yet. Each is shown once.
class ReadyBoxes {
public:
    ReadyBoxes() = default;
    ReadyBoxes(const ReadyBoxes&) = delete;
    ReadyBoxes& operator=(const ReadyBoxes&) = delete;
    ~ReadyBoxes();

    // A warning box and a question box over the owner, where none is ready.
    void Prepare(QWidget* owner);
    // One box of Prepare, so that the event loop has its turn between boxes;
    // false once none was missing.
    bool PrepareNext(QWidget* owner);
    // The box ready for flags of this kind over this owner; null when there is none.
    std::unique_ptr<ProgramMessageBox> Take(int flags, QWidget* owner);

private:
    struct Ready {
        int flags;
        // The owner deletes the box with itself.
        QPointer<ProgramMessageBox> box;
    };
    std::array<Ready, 2> ready_{{{toolkit::WarningBox, nullptr}, {toolkit::QuestionBox, nullptr}}};
};
