#include "windows/qt/Main_Unit.h"

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QMenuBar>
#include <QStatusBar>
#include <QToolButton>

#include "commands/compile.h"
#include "commands/configuration.h"
#include "commands/launcher.h"
#include "commands/source_files.h"
#include "commands/tool_location.h"
#include "toolkit/error_box.h"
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
    client->setBackgroundRole(QPalette::Button);
    setCentralWidget(client);

    CreateMenus();
    CreateButtons(client);
    CreateLabels(client);
    CreateStatusBar(client);

    // A single, fixed border: the client keeps its size and the menu bar sits above it.
    layout()->setSizeConstraint(QLayout::SetFixedSize);
    new OuterFramePlacement(this, QPoint(FirstLeft, FirstTop));
    QtToolkit::RegisterStatusPanelOwner(this);
}

TMain_Form::~TMain_Form()
{
    QtToolkit::UnregisterStatusPanelOwner(this);
}

void TMain_Form::CreateMenus()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    // The menu belongs to the window, above its fixed client area.
    menuBar()->setNativeMenuBar(false);

    QMenu* files = AddMenu("Pliki1", QStringLiteral("&Pliki"));
    AddItem(files, "NoweZadanie", QStringLiteral("&Nowy plik"), Qt::CTRL | Qt::Key_N, &TMain_Form::NoweZadanieClick);
    AddItem(files, "OtworzZadanie", QStringLiteral("&Otwórz plik"), Qt::CTRL | Qt::Key_O,
            &TMain_Form::OtworzZadanieClick);
    AddSeparator(files, "S______1");
    AddItem(files, "Koniec1", QStringLiteral("&Koniec"), Qt::CTRL | Qt::Key_K, &TMain_Form::Koniec1Click);

    QMenu* editor = AddMenu("Kompitator", QStringLiteral("&Edytor"));
    AddItem(editor, "Uruchom_edytor", QStringLiteral("Uruchom &edytor"), Qt::CTRL | Qt::Key_E,
            &TMain_Form::Uruchom_edytorClick);

    QMenu* compile = AddMenu("Kompilacja1", QStringLiteral("&Kompilacja"));
    AddItem(compile, "Kompiluj1", QStringLiteral("&Kompiluj program"), Qt::Key_F9, &TMain_Form::Kompiluj1Click);
    AddItem(compile, "Uruchom1", QStringLiteral("&Uruchom program"), Qt::Key_F10, &TMain_Form::Uruchom1Click);
    AddItem(compile, "RaportKompilacji", QStringLiteral("Kompletny &raport kompilacji"), {},
            &TMain_Form::RaportKompilacjiClick);

    QMenu* configuration = AddMenu("Konfiguracja1", QStringLiteral("Konfiguracja"));
    AddItem(configuration, "Szukajedytora1", QStringLiteral("Szukaj edytora"), {}, &TMain_Form::Szukajedytora1Click);
    AddItem(configuration, "Szukajkompilatora1", QStringLiteral("Szukaj kompilatora"), {},
            &TMain_Form::Szukajkompilatora1Click);
    AddSeparator(configuration, "N4");
    AddItem(configuration, "SzukajArcobatReadera", QStringLiteral("Szukaj \"help reader'a\""), {},
            &TMain_Form::SzukajArcobatReaderaClick);
    AddItem(configuration, "SzukajOpisuBibliotek", QStringLiteral("Szukaj opisu bibliotek"), {},
            &TMain_Form::SzukajOpisuBibliotekClick);
    AddItem(configuration, "SzukajOpisuJezyka", QStringLiteral("Szukaj opisu języka"), {},
            &TMain_Form::SzukajOpisuJezykaClick);
    AddItem(configuration, "SzukajOpisuKompilatora", QStringLiteral("Szukaj opisu kompilatora"), {},
            &TMain_Form::SzukajOpisuKompilatoraClick);
    AddSeparator(configuration, "N2");
    AddItem(configuration, "ZapiszKonfiguracje", QStringLiteral("Zapisz konfigurację"), {},
            &TMain_Form::ZapiszKonfiguracjeClick);
    AddItem(configuration, "PokazKonfiguracje", QStringLiteral("Pokaż konfigurację"), {},
            &TMain_Form::PokazKonfiguracjeClick);

    QMenu* info = AddMenu("Info1", QStringLiteral("&Info"));
    AddItem(info, "Pomoc1", QStringLiteral("Opis &bibliotek (RTL)"), Qt::Key_F1, &TMain_Form::Pomoc1Click);
    AddItem(info, "Pomocopisjzyka1", QStringLiteral("Opis &języka"), Qt::Key_F11, &TMain_Form::Pomocopisjzyka1Click);
    AddItem(info, "Pomocopis1", QStringLiteral("Opis &kompilatora"), Qt::Key_F12, &TMain_Form::Pomocopis1Click);
    AddSeparator(info, "N3");
    AddItem(info, "Oprogramie1", QStringLiteral("&O programie..."), {}, &TMain_Form::Oprogramie1Click);
}

QMenu* TMain_Form::AddMenu(const char* name, const QString& caption)
{
    QMenu* menu = menuBar()->addMenu(caption);
    menu->setObjectName(QLatin1String(name));
    menu->menuAction()->setObjectName(QLatin1String(name));
    return menu;
}

QAction* TMain_Form::AddItem(QMenu* menu, const char* name, const QString& caption, const QKeySequence& shortcut,
                             Handler handler)
{
    QAction* item = menu->addAction(caption);
    item->setObjectName(QLatin1String(name));
    item->setShortcut(shortcut);
    // The menu's shortcuts work wherever the focus is in the window.
    item->setShortcutContext(Qt::WindowShortcut);
    if (handler)
        connect(item, &QAction::triggered, this,
                [this, handler] { toolkit::RunCommand([&] { (this->*handler)(); }); });
    return item;
}

void TMain_Form::AddSeparator(QMenu* menu, const char* name)
{
    menu->addSeparator()->setObjectName(QLatin1String(name));
}

void TMain_Form::CreateButtons(QWidget* client)
{
    auto* bevel = new QFrame(client);
    bevel->setObjectName(QStringLiteral("Bevel1"));
    bevel->setFrameShape(QFrame::HLine);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(0, 0, 617, 2);

    AddButton(client, "BtnNoweZadanie", 8, QStringLiteral("Nowy plik"), QStringLiteral("new_file"),
              &TMain_Form::BtnNoweZadanieClick);
    AddButton(client, "BtnCzytajZadanie", 72, QStringLiteral("Czytaj plik z dysku"), QStringLiteral("open_file"),
              &TMain_Form::BtnCzytajZadanieClick);
    AddButton(client, "BtnGoTo_edytor", 136, QStringLiteral("Uruchom edytor"), QStringLiteral("editor"),
              &TMain_Form::BtnGoTo_edytorClick);
    AddButton(client, "BtnKompiluj", 200, QStringLiteral("Kompiluj program"), QStringLiteral("compile"),
              &TMain_Form::BtnKompilujClick);
    AddButton(client, "BtnUruchom", 264, QStringLiteral("Uruchom skompilowany program"), QStringLiteral("run"),
              &TMain_Form::BtnUruchomClick);
    AddButton(client, "OpisBibliotek", 360, QStringLiteral("Opis bibliotek (RTL)"), QStringLiteral("library_doc"),
              &TMain_Form::OpisBibliotekClick);
    AddButton(client, "OpisJezyka", 424, QStringLiteral("Opis jezyka"), QStringLiteral("language_doc"),
              &TMain_Form::OpisJezykaClick);
    AddButton(client, "OpisKompilatora", 488, QStringLiteral("Opis kompilatora"), QStringLiteral("compiler_doc"),
              &TMain_Form::OpisKompilatoraClick);
}

QToolButton* TMain_Form::AddButton(QWidget* client, const char* name, int left, const QString& hint,
                                   const QString& picture, Handler handler)
{
    auto* button = new PictureButton(client);
    button->setObjectName(QLatin1String(name));
    button->setGeometry(left, 8, 56, 56);
    button->setToolTip(hint);
    // A picture says nothing to a screen reader; the hint is the button's name.
    button->setAccessibleName(hint);
    button->setIcon(PictureIcon(picture, QSize(55, 55)));
    button->setIconSize(QSize(55, 55));
    button->setFocusPolicy(Qt::StrongFocus);
    connect(button, &QToolButton::clicked, this,
            [this, handler] { toolkit::RunCommand([&] { (this->*handler)(); }); });
    return button;
}

void TMain_Form::CreateLabels(QWidget* client)
{
    struct Caption {
        const char* name;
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
        label->adjustSize();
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
    statusBar->setGeometry(0, 86, ClientWidth, 24);
    const int widths[3] = {150, 150, 200};
    const char* initial[3] = {"Plik:", "Kompilator:", "Edytor:"};
    int left = 0;
    for (int i = 0; i < 3; ++i) {
        auto* panel = new QLabel(QLatin1String(initial[i]), statusBar);
        panel->setObjectName(QStringLiteral("Panel%1").arg(i + 1));
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        panel->setIndent(2);
        panel->setGeometry(left, 2, widths[i] - 2, 22);
        left += widths[i];
        panels_[i] = panel;
    }
}

void TMain_Form::ShowStatusPanels(const QString& file, const QString& compiler, const QString& editor)
{
    const QString texts[3] = {file, compiler, editor};
    for (int i = 0; i < 3; ++i) {
        // A text longer than its panel is cut in the middle, where an
        // ellipsis says so; a screen reader gets it whole.
        QLabel* panel = panels_[i];
        const int room = panel->contentsRect().width() - panel->indent();
        panel->setText(panel->fontMetrics().elidedText(texts[i], Qt::ElideMiddle, room));
        panel->setAccessibleName(texts[i]);
    }
}

void TMain_Form::ShowStatusFileTip(const QString& path) { panels_[0]->setToolTip(path); }


void TMain_Form::NoweZadanieClick() { NewSourceFile(SaveDialog1); }
void TMain_Form::BtnNoweZadanieClick() { NewSourceFile(SaveDialog1); }
void TMain_Form::OtworzZadanieClick() { OpenSourceFile(OpenDialog1); }
void TMain_Form::BtnCzytajZadanieClick() { OpenSourceFile(OpenDialog1); }
void TMain_Form::Koniec1Click() { QApplication::quit(); }
void TMain_Form::Uruchom_edytorClick() { EditSourceFile(); }
void TMain_Form::BtnGoTo_edytorClick() { EditSourceFile(); }
void TMain_Form::Kompiluj1Click() { CompileSourceFile(); }
void TMain_Form::BtnKompilujClick() { CompileSourceFile(); }
void TMain_Form::Uruchom1Click() { RunProgram(); }
void TMain_Form::BtnUruchomClick() { RunProgram(); }
void TMain_Form::RaportKompilacjiClick() { ShowCompileReport(); }
void TMain_Form::Szukajedytora1Click() { LocateTool(LocatedTool::Editor, OpenDialog1); }
void TMain_Form::Szukajkompilatora1Click() { LocateTool(LocatedTool::Compiler, OpenDialog1); }
void TMain_Form::SzukajArcobatReaderaClick() { LocateTool(LocatedTool::HelpReader, OpenDialog1); }
void TMain_Form::SzukajOpisuBibliotekClick() { LocateTool(LocatedTool::LibraryDoc, OpenDialog1); }
void TMain_Form::SzukajOpisuJezykaClick() { LocateTool(LocatedTool::LanguageDoc, OpenDialog1); }
void TMain_Form::SzukajOpisuKompilatoraClick() { LocateTool(LocatedTool::CompilerDoc, OpenDialog1); }
void TMain_Form::ZapiszKonfiguracjeClick() { SaveConfiguration(); }
void TMain_Form::PokazKonfiguracjeClick()
{
    ShowConfig();
    Config_Form->exec();
}
void TMain_Form::Pomoc1Click() { OpenReferenceDocument(ReferenceDocument::Library); }
void TMain_Form::OpisBibliotekClick() { OpenReferenceDocument(ReferenceDocument::Library); }
void TMain_Form::Pomocopisjzyka1Click() { OpenReferenceDocument(ReferenceDocument::Language); }
void TMain_Form::OpisJezykaClick() { OpenReferenceDocument(ReferenceDocument::Language); }
void TMain_Form::Pomocopis1Click() { OpenReferenceDocument(ReferenceDocument::Compiler); }
void TMain_Form::OpisKompilatoraClick() { OpenReferenceDocument(ReferenceDocument::Compiler); }
void TMain_Form::Oprogramie1Click() { About_Form->exec(); }
