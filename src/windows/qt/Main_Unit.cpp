/*
 * Builds the main window from the menu and button tables and ties its parts to the program's
 * commands. Menu items, their shortcuts and the picture buttons go through Dispatch to
 * RunMainCommand, which also receives the window and can call back into it through overrides such
 * as ShowConfigurationView. Status texts take the opposite path: the window registers as a status
 * panel view, and ShowStatusPanels writes the texts into the three labels of panels_. Those labels
 * must therefore exist before the window registers.
 */
#include "windows/qt/Main_Unit.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>

#include "toolkit/qt/application.h"
#include "toolkit/qt/pictures.h"
#include "toolkit/qt/qt_toolkit.h"
#include "windows/qt/About_Unit.h"
#include "windows/qt/Config_Unit.h"
#include "windows/qt/Raport_Unit.h"
#include "windows/qt/caption_blue.h"
#include "windows/qt/design_font.h"
#include "windows/qt/first_show_placement.h"
#include "windows/qt/forms.h"
#include "windows/qt/picture_button.h"

namespace {

QFont WindowFont() { return DesignFont(QStringLiteral("MS Sans Serif"), 11); }

} // namespace

// The order of the steps matters. The client widget has to exist before the functions that place
// children on it, and CreateStatusBar must have filled panels_ before the window is registered for
// status texts, because ShowStatusPanels uses those pointers without testing them.
TMain_Form::TMain_Form(QWidget* parent) : QMainWindow(parent)
{
    // The first window made: the faces it asks for must be mapped before any is used.
    InstallFontSubstitutes();
    setObjectName(QStringLiteral("Main_Form"));
    setWindowTitle(QStringLiteral("Durvan"));
    setFont(WindowFont());

    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("client"));
    client->setFixedSize(main_window::ClientWidth, main_window::ClientHeight);
    // A plain child widget lets its parent's background through; only with this flag is the client
    // filled with the Button role set next.
    client->setAutoFillBackground(true);
    client->setBackgroundRole(QPalette::Button);
    setCentralWidget(client);

    CreateMenus();
    CreateButtons(client);
    CreateLabels(client);
    CreateStatusBar(client);

    // A single, fixed border: the client keeps its size and the menu bar sits above it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    new OuterFramePlacement(this, QPoint(main_window::FirstLeft, main_window::FirstTop));
    toolkit::ShowStatusPanelsIn(this);
}

// Ends the registration made as the constructor's last step. The panels are child widgets, deleted
// only later by the base class, so they still exist while this runs.
TMain_Form::~TMain_Form() { toolkit::StopShowingStatusPanelsIn(this); }

void TMain_Form::CreateMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    // The menu belongs to the window, above its fixed client area.
    menuBar()->setNativeMenuBar(false);
    for (const MainMenu& entry : MainMenus) {
        QMenu* menu = menuBar()->addMenu(QString::fromUtf8(entry.caption));
        menu->setObjectName(QLatin1String(entry.name));
        // A menu and the action that stands for it on the bar are separate objects, so both get
        // the name from the table.
        menu->menuAction()->setObjectName(QLatin1String(entry.name));
        for (const MainMenuItem& itemEntry : entry.items) {
            // A separator gets a name only; the continue skips the shortcut and the Dispatch call,
            // so its entry never runs a command.
            if (itemEntry.IsSeparator()) {
                menu->addSeparator()->setObjectName(QLatin1String(itemEntry.name));
                continue;
            }
            QAction* item = menu->addAction(QString::fromUtf8(itemEntry.caption));
            item->setObjectName(QLatin1String(itemEntry.name));
            // PortableText reads the key names in their fixed English form, so the table's
            // shortcuts do not depend on the user's language.
            item->setShortcut(QKeySequence(QString::fromStdString(ShortcutText(itemEntry.shortcut)),
                                           QKeySequence::PortableText));
            // The menu's shortcuts work wherever the focus is in the window.
            item->setShortcutContext(Qt::WindowShortcut);
            Dispatch(item, &QAction::triggered, itemEntry.command);
        }
    }
}

void TMain_Form::CreateButtons(QWidget* client)
{
    auto* bevel = new QFrame(client);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(0, 0, main_window::BevelWidth, 2);
    for (const MainButton& entry : MainButtons)
        AddButton(client, entry);
}

// All buttons share one top edge and one size; the table entry supplies only the left edge,
// picture, hint, name and command.
void TMain_Form::AddButton(QWidget* client, const MainButton& entry)
{
    using namespace main_window;
    const QString hint = QString::fromUtf8(entry.hint);
    auto* button = new PictureButton(client);
    button->setObjectName(QLatin1String(entry.name));
    button->setGeometry(entry.left, ButtonTop, ButtonSize, ButtonSize);
    button->setToolTip(hint);
    // A picture says nothing to a screen reader; the hint is the button's name.
    button->setAccessibleName(hint);
    button->setIcon(PictureIcon(QLatin1String(entry.picture), QSize(PictureSize, PictureSize)));
    // Without this the tool button would draw the icon at the style's default size instead of the
    // size the picture was requested in.
    button->setIconSize(QSize(PictureSize, PictureSize));
    // A tool button normally takes focus by Tab only; StrongFocus lets a click give it focus as
    // well.
    button->setFocusPolicy(Qt::StrongFocus);
    Dispatch(button, &QToolButton::clicked, entry.command);
}

// The command is captured by value, so the connection does not rely on the table entry staying in
// place. The template can be defined here rather than in the header because it is private and used
// only in this file.
template <typename Sender, typename Signal>
void TMain_Form::Dispatch(Sender* sender, Signal signal, MainCommand command)
{
    DurvanApplication::ConnectCommand(sender, signal, this, [this, command] { RunMainCommand(command, *this); });
}

void TMain_Form::CreateLabels(QWidget* client)
{
    using namespace main_window;
    const QFont captionFont = DesignFont(QStringLiteral("MS Sans Serif"), LabelHeight, true);
    for (const MainButton& button : MainButtons) {
        // Not every button needs a caption; an entry with a null label is passed over.
        if (!button.label)
            continue;
        auto* label = new QLabel(QString::fromUtf8(button.label), client);
        label->setObjectName(QLatin1String(button.labelName));
        label->setFont(captionFont);
        // The label must have its font and final size first, since LabelLeft works from its width
        // on the next line.
        label->adjustSize();
        label->move(LabelLeft(button, label->width()), LabelTop);
    }
    auto* documents = new QLabel(QString::fromUtf8(DocumentsLabel), client);
    documents->setObjectName(QLatin1String(DocumentsLabelName));
    documents->setFont(DesignFont(QStringLiteral("MS Sans Serif"), LabelHeight));
    // On the client's button face a label paints with ButtonText, not WindowText.
    UseCaptionBlue(documents, QPalette::Button);
    documents->adjustSize();
    documents->move(DocumentsLabelLeft, LabelTop);
}

void TMain_Form::CreateStatusBar(QWidget* client)
{
    // A status bar to assistive technology; the panels keep their fixed
    // places and widths instead of the status bar's own layout.
    auto* statusBar = new QStatusBar(client);
    statusBar->setObjectName(QStringLiteral("StatusBar1"));
    statusBar->setSizeGripEnabled(false);
    statusBar->setGeometry(0, main_window::StatusBarTop, main_window::ClientWidth, main_window::StatusBarHeight);
    int left = 0;
    // Each panel starts where the previous width ends but is drawn two pixels narrower, which
    // leaves a gap. With a first width of 100, panel 1 would cover x 0 to 97 and panel 2 would
    // start at 100. Object names count from 1, indexes in panels_ from 0.
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(statusBar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setIndent(2);
        panel->setGeometry(left, 2, toolkit::StatusPanelWidths[i] - 2, main_window::StatusBarHeight - 2);
        left += toolkit::StatusPanelWidths[i];
        panels_[i] = panel;
    }
    // Only after the loop, when all three pointers are set.
    ShowStatusPanels(toolkit::FirstStatusPanels());
}

void TMain_Form::ShowStatusPanels(const toolkit::StatusPanelTexts& texts)
{
    // The order here must match panels_: file, compiler, editor.
    const std::string* shown[3] = {&texts.file, &texts.compiler, &texts.editor};
    for (int i = 0; i < 3; ++i) {
        // A text longer than its panel is cut in the middle, where an
        // ellipsis says so; a screen reader gets it whole.
        const QString text = FromBytes(*shown[i]);
        QLabel* panel = panels_[i];
        // What is left inside the frame once the indent is taken off: a contents width of 190 with
        // the indent of 2 leaves 188 pixels for text. The panels never change width, so eliding
        // once per text is enough.
        const int room = panel->contentsRect().width() - panel->indent();
        panel->setText(panel->fontMetrics().elidedText(text, Qt::ElideMiddle, room));
        panel->setAccessibleName(text);
    }
    panels_[0]->setToolTip(FromBytes(texts.fileTip));
}

void TMain_Form::EndProgram() { QApplication::quit(); }
// The listing is filled first because exec does not return until the view is closed.
void TMain_Form::ShowConfigurationView()
{
    ShowConfig();
    Config_Form->exec();
}
void TMain_Form::ShowAboutWindow() { About_Form->exec(); }

// Each handler looks its command up by the object name in the tables and runs it just as Dispatch
// would. A menu item and its button have separate names, so a name changed in the tables must be
// changed here too.
void TMain_Form::NoweZadanieClick() { RunMainCommand(CommandOf("NoweZadanie"), *this); }
void TMain_Form::BtnNoweZadanieClick() { RunMainCommand(CommandOf("BtnNoweZadanie"), *this); }
void TMain_Form::OtworzZadanieClick() { RunMainCommand(CommandOf("OtworzZadanie"), *this); }
void TMain_Form::BtnCzytajZadanieClick() { RunMainCommand(CommandOf("BtnCzytajZadanie"), *this); }
void TMain_Form::Koniec1Click() { RunMainCommand(CommandOf("Koniec1"), *this); }
void TMain_Form::Uruchom_edytorClick() { RunMainCommand(CommandOf("Uruchom_edytor"), *this); }
void TMain_Form::BtnGoTo_edytorClick() { RunMainCommand(CommandOf("BtnGoTo_edytor"), *this); }
void TMain_Form::Kompiluj1Click() { RunMainCommand(CommandOf("Kompiluj1"), *this); }
void TMain_Form::BtnKompilujClick() { RunMainCommand(CommandOf("BtnKompiluj"), *this); }
void TMain_Form::Uruchom1Click() { RunMainCommand(CommandOf("Uruchom1"), *this); }
void TMain_Form::BtnUruchomClick() { RunMainCommand(CommandOf("BtnUruchom"), *this); }
void TMain_Form::RaportKompilacjiClick() { RunMainCommand(CommandOf("RaportKompilacji"), *this); }
void TMain_Form::Szukajedytora1Click() { RunMainCommand(CommandOf("Szukajedytora1"), *this); }
void TMain_Form::Szukajkompilatora1Click() { RunMainCommand(CommandOf("Szukajkompilatora1"), *this); }
void TMain_Form::SzukajArcobatReaderaClick() { RunMainCommand(CommandOf("SzukajArcobatReadera"), *this); }
void TMain_Form::SzukajOpisuBibliotekClick() { RunMainCommand(CommandOf("SzukajOpisuBibliotek"), *this); }
void TMain_Form::SzukajOpisuJezykaClick() { RunMainCommand(CommandOf("SzukajOpisuJezyka"), *this); }
void TMain_Form::SzukajOpisuKompilatoraClick() { RunMainCommand(CommandOf("SzukajOpisuKompilatora"), *this); }
void TMain_Form::ZapiszKonfiguracjeClick() { RunMainCommand(CommandOf("ZapiszKonfiguracje"), *this); }
void TMain_Form::PokazKonfiguracjeClick() { RunMainCommand(CommandOf("PokazKonfiguracje"), *this); }
void TMain_Form::Pomoc1Click() { RunMainCommand(CommandOf("Pomoc1"), *this); }
void TMain_Form::OpisBibliotekClick() { RunMainCommand(CommandOf("OpisBibliotek"), *this); }
void TMain_Form::Pomocopisjzyka1Click() { RunMainCommand(CommandOf("Pomocopisjzyka1"), *this); }
void TMain_Form::OpisJezykaClick() { RunMainCommand(CommandOf("OpisJezyka"), *this); }
void TMain_Form::Pomocopis1Click() { RunMainCommand(CommandOf("Pomocopis1"), *this); }
void TMain_Form::OpisKompilatoraClick() { RunMainCommand(CommandOf("OpisKompilatora"), *this); }
void TMain_Form::Oprogramie1Click() { RunMainCommand(CommandOf("Oprogramie1"), *this); }
