#pragma once

#include <QShowEvent>
#include <QWidget>

// The program's window that a box or dialog concerns: the main or report
// window the user last worked in (the one whose command asks), even while
// another modal window is closing and no window is active. Null before any
// window is shown: the box is then centred on the screen.
QWidget* OwnerWindow();

// Told of every activation; remembers the program's own main windows only,
// never a box or dialog.
void NoteWindowActivated(QWidget* widget);

// Puts the not yet shown dialog's frame over the middle of the owner's frame,
// inside the owner's screen.
void CentreOver(QWidget& dialog, const QWidget* owner);

// A box or dialog that opens centred over its owner. Its size is known only
// once its own show event has run, and the window manager places it where
// it is when it is mapped, just after.
template <class Dialog>
class CentredOverOwner : public Dialog {
public:
    using Dialog::Dialog;

    // Makes the native window now, unmapped, so that showing it later only maps it.
    void CreateWindowAhead() { this->create(); }

protected:
    void showEvent(QShowEvent* event) override
    {
        Dialog::showEvent(event);
        if (!event->spontaneous())
            CentreOver(*this, this->parentWidget());
    }
};
