/*
 * Holds the report window together: a ReportView for the text, a find bar below it and four
 * commands on the menu bar. A report arrives through ShowText and is handed straight to the view,
 * which also answers for the shown text and line selection. View and find bar do not know each
 * other; their signals are joined in CreateFindBar. Closing only hides the window, so its place
 * and size are noted on hiding and restored at the next showing.
 */
#include "windows/qt/Raport_Unit.h"

#include <optional>

#include <QAction>
#include <QFont>
#include <QMenuBar>
#include <QVBoxLayout>

#include "commands/report_font.h"
#include "report/report_load.h"
#include "texts/window_texts.h"
#include "toolkit/qt/application.h"
#include "toolkit/qt/qt_toolkit.h"
#include "toolkit/toolkit.h"
#include "windows/qt/design_font.h"
#include "windows/qt/first_show_placement.h"
#include "windows/qt/forms.h"
#include "windows/qt/report_find_bar.h"
#include "windows/qt/report_view.h"

namespace {

// The font as the system resolved it: the face really shown, in its own style.
toolkit::FontChoice ShownFont(const QFont& font)
{
    const QFontInfo shown(font);
    toolkit::FontChoice choice;
    choice.family = ToBytes(shown.family());
    // The report's font starts with a size in pixels, for which QFont::pointSize gives -1;
    // QFontInfo works out the points.
    choice.pointSize = shown.pointSize();
    choice.bold = shown.bold();
    choice.italic = shown.italic();
    choice.styleName = ToBytes(shown.styleName());
    // Underline and strike-out are drawn over whichever face is used, so they are taken from the
    // requested font.
    choice.underline = font.underline();
    choice.strikeOut = font.strikeOut();
    return choice;
}

} // namespace

TRaport_Form::TRaport_Form(QWidget* parent) : QMainWindow(parent)
{
    using namespace report_window;
    setObjectName(QStringLiteral("Raport_Form"));
    setWindowTitle(QStringLiteral("Raport"));

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    Memo1 = new ReportView(central);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setAccessibleName(QString::fromUtf8(ReportTextName));
    Memo1->setFont(FixedPitchFont(11));
    // Stretch 1 gives the view all the height that the find bar, added later without stretch,
    // leaves over.
    layout->addWidget(Memo1, 1);
    setCentralWidget(central);
    // CreateFindBar reaches the layout through centralWidget() and connects to Memo1, so both must
    // be in place by now.
    CreateMenu();
    CreateFindBar();

    resize(FirstWidth, FirstHeight);
    new OuterFramePlacement(this, QPoint(FirstLeft, FirstTop), QSize(FirstWidth, FirstHeight));
}

void TRaport_Form::CreateMenu()
{
    menuBar()->setObjectName(QStringLiteral("MainMenu1"));
    // Commands straight on the bar, without drop-downs; a desktop's global
    // menu would turn them into menus, so the bar stays in the window.
    menuBar()->setNativeMenuBar(false);
    AddCommand("ZamknijRaport", QStringLiteral("&Zamknij raport"), &TRaport_Form::ZamknijRaportClick);
    AddCommand("Refresh", QStringLiteral("&Odświerz zawartość"), &TRaport_Form::RefreshClick);
    AddCommand("CzytajNowy", QStringLiteral("Czytaj &nowy"), &TRaport_Form::CzytajNowyClick);
    AddCommand("Czcionka1", QStringLiteral("&Czcionka"), &TRaport_Form::Czcionka1Click);
}

QAction* TRaport_Form::AddCommand(const char* name, const QString& caption, Handler handler)
{
    QAction* action = menuBar()->addAction(caption);
    action->setObjectName(QLatin1String(name));
    DurvanApplication::ConnectCommand(action, &QAction::triggered, this, [this, handler] { (this->*handler)(); });
    return action;
}

void TRaport_Form::CreateFindBar()
{
    FindBar = new ReportFindBar(centralWidget());
    centralWidget()->layout()->addWidget(FindBar);
    connect(Memo1, &ReportView::FindRequested, FindBar, &ReportFindBar::Open);
    connect(FindBar, &ReportFindBar::FindNext, this, [this] { FindAgain(true); });
    connect(FindBar, &ReportFindBar::FindPrevious, this, [this] { FindAgain(false); });
    // Closing the bar also ends the search and gives the keyboard back to the report text.
    connect(FindBar, &ReportFindBar::Closed, Memo1, [this] {
        Memo1->StopFind();
        Memo1->setFocus();
    });
    connect(Memo1, &ReportView::FindDone, FindBar, &ReportFindBar::ShowFound);
    struct Again {
        const char* name;
        QKeySequence keys;
        bool forward;
    };
    for (const Again& again : {Again{"FindNext", QKeySequence::FindNext, true},
                               Again{"FindPrevious", QKeySequence::FindPrevious, false}}) {
        auto* action = new QAction(this);
        action->setObjectName(QLatin1String(again.name));
        action->setShortcut(again.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        // The direction is copied into the lambda, because the loop's entry is gone by the time
        // the key is pressed.
        connect(action, &QAction::triggered, this, [this, forward = again.forward] { FindAgain(forward); });
        // A shortcut works only for an action attached to a widget; these two appear in no menu,
        // so the window itself carries them.
        addAction(action);
    }
}

void TRaport_Form::FindAgain(bool forward)
{
    if (FindBar->Text().isEmpty()) {
        FindBar->Open();
        return;
    }
    Memo1->StartFind(FindBar->Text(), forward);
}

void TRaport_Form::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The first showing leaves the placement alone, as nothing has been remembered yet; later ones
    // move and resize only where the window differs from what hideEvent stored.
    if (shown_) {
        if (size() != lastSize_)
            resize(lastSize_);
        if (pos() != lastPlace_)
            move(lastPlace_);
        return;
    }
    shown_ = true;
}

void TRaport_Form::hideEvent(QHideEvent* event)
{
    QMainWindow::hideEvent(event);
    lastPlace_ = pos();
    lastSize_ = size();
}

void TRaport_Form::ZamknijRaportClick() { hide(); }

void TRaport_Form::RefreshClick() { RefreshReport(); }

void TRaport_Form::CzytajNowyClick() { ReadOtherReport(OpenDialog1); }

void TRaport_Form::Czcionka1Click()
{
    const std::optional<toolkit::FontChoice> choice = ChooseReportFont(ShownFont(Memo1->font()));
    // No choice leaves both the report's font and FontDialog1 as they were.
    if (!choice)
        return;
    FontDialog1 = *choice;
    Memo1->setFont(FontOf(*choice));
}

void TRaport_Form::SetCaption(const std::string& caption) { setWindowTitle(FromBytes(caption)); }

// Ownership of the load passes on to the view.
void TRaport_Form::ShowText(std::unique_ptr<report::ReportLoad> load) { Memo1->Load(std::move(load)); }

const report::ReportText& TRaport_Form::ShownText() const { return Memo1->Report(); }

void TRaport_Form::WhenIndexed(std::function<bool()> attempt) { Memo1->WhenIndexed(std::move(attempt)); }

void TRaport_Form::SelectLine(std::size_t line) { Memo1->SelectLine(line); }

void TRaport_Form::ShowInFront()
{
    // A plain show() would leave a minimized window minimized.
    if (isMinimized())
        showNormal();
    else
        show();
    raise();
    activateWindow();
}
