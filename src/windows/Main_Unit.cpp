/*
 * Builds the fixed-size main window and turns its menu items, shortcuts and buttons into commands.
 * The menus and buttons come from the MainMenus and MainButtons tables, and each one is connected
 * to Dispatch, which calls RunMainCommand inside RunCommand. The window passes itself along as the
 * MainCommandWindow on which a command can open dialogs or end the program. Status texts take
 * another way: the window registers as status panel owner while it lives, and its three labels
 * show what it is given.
 */
#include "windows/Main_Unit.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>

#include "toolkit/error_box.h"
#include "toolkit/qt/pictures.h"
#include "toolkit/qt/qt_toolkit.h"
#include "windows/About_Unit.h"
#include "windows/Config_Unit.h"
#include "windows/Raport_Unit.h"
#include "windows/caption_blue.h"
#include "windows/design_font.h"
#include "windows/first_show_placement.h"
#include "windows/forms.h"
#include "windows/picture_button.h"

namespace {

QFont WindowFont() { return DesignFont(QStringLiteral("MS Sans Serif"), 11); }

} // namespace

TMain_Form::TMain_Form(QWidget* parent) : QMainWindow(parent)
{
    // The first window made: the faces it asks for must be mapped before any is used.
    InstallFontSubstitutes();
    setObjectName(QStringLiteral("Main_Form"));
    setWindowTitle(QStringLiteral("Durvan"));
    setFont(WindowFont());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(ClientWidth, ClientHeight);
    client->setAutoFillBackground(true);
    // CreateLabels relies on this role when it passes QPalette::Button for the blue caption.
    client->setBackgroundRole(QPalette::Button);
    setCentralWidget(client);

    CreateMenus();
    CreateButtons(client);
    CreateLabels(client);
    CreateStatusBar(client);

    // A single, fixed border: the client keeps its size and the menu bar sits above it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    // Not stored or deleted here: it makes itself a child of the window, which destroys it, and
    // works as an event filter.
    new OuterFramePlacement(this, QPoint(FirstLeft, FirstTop));
    // Comes after CreateStatusBar, because an owner that is asked to show texts writes through
    // panels_, which is null until then.
    QtToolkit::RegisterStatusPanelOwner(this);
}

TMain_Form::~TMain_Form()
{
    // Done while the labels still exist; the base class destroys them only after this body has
    // run.
    QtToolkit::UnregisterStatusPanelOwner(this);
}

void TMain_Form::CreateMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    // The menu belongs to the window, above its fixed client area.
    menuBar()->setNativeMenuBar(false);
    for (const MainMenu& entry : MainMenus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(entry.caption));
        menu->setObjectName(QLatin1String(entry.name));
        // The action that stands for the menu in the bar is an object of its own, so it gets the
        // name too.
        menu->menuAction()->setObjectName(QLatin1String(entry.name));
        for (const MainMenuItem& itemEntry : entry.items) {
            // A separator has no caption, shortcut or command to connect, so the rest of the loop
            // is skipped.
            if (itemEntry.IsSeparator()) {
                menu->addSeparator()->setObjectName(QLatin1String(itemEntry.name));
                continue;
            }
            QAction* item = menu->addAction(QString::fromUtf8(itemEntry.caption));
            item->setObjectName(QLatin1String(itemEntry.name));
            // The portable form is read the same way whatever the language of the system; an empty
            // text sets no shortcut.
            item->setShortcut(QKeySequence(QString::fromStdString(ShortcutText(itemEntry.shortcut)),
                                           QKeySequence::PortableText));
            // The menu's shortcuts work wherever the focus is in the window.
            item->setShortcutContext(Qt::WindowShortcut);
            // Copied so that the lambda holds the value itself and not a reference into the loop.
            // Naming this as the receiver ends the connection with the window.
            const MainCommand command = itemEntry.command;
            connect(item, &QAction::triggered, this, [this, command] { Dispatch(command); });
        }
    }
}

void TMain_Form::CreateButtons(QWidget* client)
{
    auto* bevel = new QFrame(client);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    // Wider than the 552 pixels of the client, so the line reaches the right edge and the rest is
    // clipped.
    bevel->setGeometry(0, 0, 617, 2);
    for (const MainButton& entry : MainButtons)
        AddButton(client, entry);
}

void TMain_Form::AddButton(QWidget* client, const MainButton& entry)
{
    const QString hint = QString::fromUtf8(entry.hint);
    auto* button = new PictureButton(client);
    button->setObjectName(QLatin1String(entry.name));
    // Only the left edge comes from the table. The button spans 8 to 64 from the top, and the
    // captions start right below it at 64.
    button->setGeometry(entry.left, 8, 56, 56);
    button->setToolTip(hint);
    // A picture says nothing to a screen reader; the hint is the button's name.
    button->setAccessibleName(hint);
    button->setIcon(PictureIcon(QLatin1String(entry.picture), QSize(55, 55)));
    button->setIconSize(QSize(55, 55));
    // The button takes the focus by Tab and by a click.
    button->setFocusPolicy(Qt::StrongFocus);
    const MainCommand command = entry.command;
    connect(button, &QToolButton::clicked, this, [this, command] { Dispatch(command); });
}

void TMain_Form::Dispatch(MainCommand command)
{
    // The wrapper keeps an error from leaving the slot and unwinding through Qt's event loop.
    toolkit::RunCommand([&] { RunMainCommand(command, *this); });
}

void TMain_Form::CreateLabels(QWidget* client)
{
    struct Caption {
        const char* name;
        // The left edge of the 56 pixel wide button that the caption is centred under.
        int buttonLeft;
        const char* text;
    };
    const QFont captionFont = DesignFont(QStringLiteral("MS Sans Serif"), 13, true);
    for (const Caption& caption : {Caption{"Label1", 8, "Start"}, Caption{"Label2", 72, "Czytaj"},
                                   Caption{"Label3", 136, "Edytuj"}, Caption{"Label4", 200, "Kompiluj"},
                                   Caption{"Label7", 264, "Uruchom"}}) {
        auto* label = new QLabel(QString::fromUtf8(caption.text), client);
        label->setObjectName(QLatin1String(caption.name));
        label->setFont(captionFont);
        // Must follow setFont and precede the move, which centres by the label's final width.
        label->adjustSize();
        // A caption 40 wide under the button at 72 goes to 72 + 8 = 80. One wider than 56 gets a
        // negative offset and sticks out on both sides.
        label->move(caption.buttonLeft + (56 - label->width()) / 2, 64);
    }
    auto* documents = new QLabel(QStringLiteral("Opisy języka i kompilatora"), client);
    documents->setObjectName(QStringLiteral("Label5"));
    documents->setFont(DesignFont(QStringLiteral("MS Sans Serif"), 13));
    // On the client's button face a label paints with ButtonText, not WindowText.
    UseCaptionBlue(documents, QPalette::Button);
    documents->adjustSize();
    documents->move(368, 64);
}

void TMain_Form::CreateStatusBar(QWidget* client)
{
    // A status bar to assistive technology; the panels keep their fixed
    // places and widths instead of the status bar's own layout.
    auto* statusBar = new QStatusBar(client);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    // A child of the client at a fixed place, not the main window's own status bar: 86 + 24 fills
    // the client height of 110 exactly.
    statusBar->setGeometry(0, 86, ClientWidth, 24);
    const int widths[3] = {150, 150, 200};
    const char* initial[3] = {"Plik:", "Kompilator:", "Edytor:"};
    int left = 0;
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(QLatin1String(initial[i]), statusBar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setIndent(2);
        // Each panel is 2 pixels narrower than its step, which leaves a gap: the panels start at
        // 0, 150 and 300 and are 148, 148 and 198 wide.
        panel->setGeometry(left, 2, widths[i] - 2, 22);
        left += widths[i];
        // The labels belong to the status bar; these pointers are only for later updates.
        panels_[i] = panel;
    }
}

void TMain_Form::ShowStatusPanels(const QString& file, const QString& compiler, const QString& editor)
{
    // The order must match the panels made in CreateStatusBar: file, compiler, editor.
    const QString texts[3] = {file, compiler, editor};
    for (int i = 0; i < 3; ++i) {
        // A text longer than its panel is cut in the middle, where an
        // ellipsis says so; a screen reader gets it whole.
        QLabel* panel = panels_[i];
        // The width inside the frame, less the indent, is what the text can really use.
        const int room = panel->contentsRect().width() - panel->indent();
        // Cut anew from the full text at each call, never from what the panel already shows.
        panel->setText(panel->fontMetrics().elidedText(texts[i], Qt::ElideMiddle, room));
        panel->setAccessibleName(texts[i]);
    }
}

// Panel 0 is the file panel, whose own text may be elided.
void TMain_Form::ShowStatusFileTip(const QString& path) { panels_[0]->setToolTip(path); }


// Asks the event loop to end and returns, so the rest of the running command is still carried out.
void TMain_Form::EndProgram() { QApplication::quit(); }
void TMain_Form::ShowCompileReportWindow() { ShowCompileReport(); }
void TMain_Form::ShowConfigurationView()
{
    // Must come first, since exec does not return until the dialog is closed.
    ShowConfig();
    Config_Form->exec();
}
// Blocks until the dialog is closed; About_Form must have been created by then.
void TMain_Form::ShowAboutWindow() { About_Form->exec(); }

// These handlers call RunMainCommand directly and not through Dispatch, so an error that leaves it
// goes on to their caller. Where a menu item and a button do the same thing, both handlers name
// the same command, so a change to the command reaches both.
void TMain_Form::NoweZadanieClick() { RunMainCommand(MainCommand::NewSourceFile, *this); }
void TMain_Form::BtnNoweZadanieClick() { RunMainCommand(MainCommand::NewSourceFile, *this); }
void TMain_Form::OtworzZadanieClick() { RunMainCommand(MainCommand::OpenSourceFile, *this); }
void TMain_Form::BtnCzytajZadanieClick() { RunMainCommand(MainCommand::OpenSourceFile, *this); }
void TMain_Form::Koniec1Click() { RunMainCommand(MainCommand::EndProgram, *this); }
void TMain_Form::Uruchom_edytorClick() { RunMainCommand(MainCommand::EditSourceFile, *this); }
void TMain_Form::BtnGoTo_edytorClick() { RunMainCommand(MainCommand::EditSourceFile, *this); }
void TMain_Form::Kompiluj1Click() { RunMainCommand(MainCommand::Compile, *this); }
void TMain_Form::BtnKompilujClick() { RunMainCommand(MainCommand::Compile, *this); }
void TMain_Form::Uruchom1Click() { RunMainCommand(MainCommand::RunProgram, *this); }
void TMain_Form::BtnUruchomClick() { RunMainCommand(MainCommand::RunProgram, *this); }
void TMain_Form::RaportKompilacjiClick() { RunMainCommand(MainCommand::CompileReport, *this); }
void TMain_Form::Szukajedytora1Click() { RunMainCommand(MainCommand::LocateEditor, *this); }
void TMain_Form::Szukajkompilatora1Click() { RunMainCommand(MainCommand::LocateCompiler, *this); }
void TMain_Form::SzukajArcobatReaderaClick() { RunMainCommand(MainCommand::LocateHelpReader, *this); }
void TMain_Form::SzukajOpisuBibliotekClick() { RunMainCommand(MainCommand::LocateLibraryDoc, *this); }
void TMain_Form::SzukajOpisuJezykaClick() { RunMainCommand(MainCommand::LocateLanguageDoc, *this); }
void TMain_Form::SzukajOpisuKompilatoraClick() { RunMainCommand(MainCommand::LocateCompilerDoc, *this); }
void TMain_Form::ZapiszKonfiguracjeClick() { RunMainCommand(MainCommand::SaveConfiguration, *this); }
void TMain_Form::PokazKonfiguracjeClick() { RunMainCommand(MainCommand::ShowConfiguration, *this); }
// The three documents also have two handlers each, and both of a pair open the same one.
void TMain_Form::Pomoc1Click() { RunMainCommand(MainCommand::LibraryDoc, *this); }
void TMain_Form::OpisBibliotekClick() { RunMainCommand(MainCommand::LibraryDoc, *this); }
void TMain_Form::Pomocopisjzyka1Click() { RunMainCommand(MainCommand::LanguageDoc, *this); }
void TMain_Form::OpisJezykaClick() { RunMainCommand(MainCommand::LanguageDoc, *this); }
void TMain_Form::Pomocopis1Click() { RunMainCommand(MainCommand::CompilerDoc, *this); }
void TMain_Form::OpisKompilatoraClick() { RunMainCommand(MainCommand::CompilerDoc, *this); }
void TMain_Form::Oprogramie1Click() { RunMainCommand(MainCommand::About, *this); }
