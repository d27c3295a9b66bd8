/*
 * Drives the report window through a Qt event loop and checks what it shows after loading,
 * refreshing, changing the font, moving, and key and mouse input. Tests write files into a
 * temporary work folder, act through the form's handlers, real clicks or LoadReport, then compare
 * lines, caption and recorded boxes. Message boxes, file dialogs and font dialogs go to a scripted
 * toolkit, so an answer has to be queued before the call that opens the dialog. The global
 * LastReportName links the steps: a load sets it and a refresh reads that file again.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QClipboard>
#include <QFontDialog>
#include <QFontInfo>
#include <QMenuBar>
#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>
#include <fcntl.h>
#include <unistd.h>

#include "globals/GlobalVar.h"
#include "support/fresh_globals.h"
#include "support/qt/modal_answer.h"
#include "support/qt/scoped_report_window.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "toolkit/file_open_error.h"
#include "toolkit/qt/qt_toolkit.h"
#include "windows/qt/Main_Unit.h"
#include "windows/qt/Raport_Unit.h"
#include "windows/qt/forms.h"
#include "windows/qt/report_view.h"
#include "support/qt/report_lines.h"

namespace {

std::string Fixture(const std::string& name) { return ReadWholeFile(std::string(DURVAN_FIXTURES) + "/reports/" + name); }

std::string Title(const QWidget* window) { return window->windowTitle().toStdString(); }

// Writes a rectangle as text, so a failed comparison prints readable numbers: QRect(300, 200, 500,
// 400) becomes "300,200 500x400".
std::string Geometry(const QRect& r)
{
    return std::to_string(r.x()) + "," + std::to_string(r.y()) + " " + std::to_string(r.width()) + "x" +
           std::to_string(r.height());
}

// The boxes, and whether the report window was on the screen when each came up.
class WatchingToolkit : public ScriptedToolkit {
public:
    int MessageBox(const std::string& text, const std::string& caption, int flags) override
    {
        // Recorded before the call is passed on, so the value describes the moment the box came
        // up. A box raised while no report window exists counts as not shown.
        windowShownAtBox.push_back(Raport_Form && Raport_Form->isVisible());
        return ScriptedToolkit::MessageBox(text, caption, flags);
    }
    std::vector<bool> windowShownAtBox;
};

// The work folder comes from the base class, and the members add the recording toolkit and the
// report window. Googletest builds a new fixture object for each test, so box and dialog counts
// start from nothing every time.
class ReportWindow : public FreshWorkFolder {
protected:
    // Collects the report through LineAt as UTF-8 strings, which compare directly with the
    // literals in the tests. An empty report gives an empty vector, not one empty line.
    std::vector<std::string> Lines() const
    {
        std::vector<std::string> lines;
        for (qsizetype i = 0; i < form->Memo1->LineCount(); ++i)
            lines.push_back(LineAt(*form->Memo1, i).toStdString());
        return lines;
    }
    // Waits until the window is exposed, because mouse clicks and frame geometry need a window
    // that is really laid out. A failed ASSERT leaves only this helper; the calling test carries
    // on.
    void ShowAndWait()
    {
        ShowCompileReport();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    }
    // The size is asserted first so that a missing box ends the helper before the indexing below.
    // The flags differ from the 0x10 expected when a file exists but can't be opened.
    void ExpectMissingBox(std::size_t index, const std::string& name)
    {
        ASSERT_GT(ui.boxes.size(), index);
        EXPECT_EQ(ui.boxes[index].text, "Nie można odnaleźć pliku raportu: " + name);
        EXPECT_EQ(ui.boxes[index].caption, " Błąd!");
        EXPECT_EQ(ui.boxes[index].flags, 0x30);
    }

    // Declared before the form, so it is built first and destroyed last: the toolkit outlives the
    // window that reports to it.
    WatchingToolkit ui;
    ScopedReportWindow form;
};

TEST_F(ReportWindow, CompileReportWithoutALogShowsTheWindowThenTheWarning)
{
    TMain_Form main;
    QAction* item = main.findChild<QAction*>(QStringLiteral("RaportKompilacji"));
    ASSERT_NE(item, nullptr);
    item->trigger();
    EXPECT_TRUE(form->isVisible());
    // The caption has no file name, because a missing file is noticed before the caption is
    // changed. A file that exists but fails to open does change it.
    EXPECT_EQ(Title(form), "Raport");
    EXPECT_EQ(form->Memo1->LineCount(), 0);
    EXPECT_TRUE(WholeText(*form->Memo1).isEmpty());
    ASSERT_EQ(ui.boxes.size(), 1u);
    ExpectMissingBox(0, "fpcdebug.txt");
    // One entry, and it is true: the window was already visible when the warning came, so showing
    // comes before loading.
    EXPECT_EQ(ui.windowShownAtBox, std::vector<bool>{true});
    // The name is remembered even though nothing was loaded, so a later refresh can find the log
    // once it exists.
    EXPECT_EQ(LastReportName, "fpcdebug.txt");
}

TEST_F(ReportWindow, LinesEndAtCrLfLoneLfAndLoneCr)
{
    struct Case {
        std::string name, bytes;
        std::vector<std::string> lines;
    };
    // A line end closes a line and doesn't open another, so text ending in one gives no extra
    // empty line. In "a\r\r\nb\n\nc\r" the first \r closes "a", \r\n closes an empty line, \n
    // closes "b", the next \n an empty line and the last \r closes "c": five lines. The byte order
    // mark is not part of the first line. In its literal, \xBF ends where it should only because p
    // is no hex digit; a word starting with a to f would need a split literal.
    for (const Case& c : std::vector<Case>{
             {"crlf.txt", "jeden\r\ndwa\r\n", {"jeden", "dwa"}},
             {"lf.log", "jeden\ndwa\ntrzy", {"jeden", "dwa", "trzy"}},
             {"cr.rpt", "jeden\rdwa\r", {"jeden", "dwa"}},
             {"mixed.txt", "a\r\r\nb\n\nc\r", {"a", "", "b", "", "c"}},
             {"only_ends.txt", "\n\r\n\r", {"", "", ""}},
             {"bom.txt", "\xEF\xBB\xBFpierwsza\ndruga", {"pierwsza", "druga"}},
             {"utf8.txt", Fixture("utf8_polish.txt"), {"Zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"}},
             {"cp1250.txt", Fixture("cp1250_polish.txt"), {"Zażółć gęślą jaźń", "ZAŻÓŁĆ GĘŚLĄ JAŹŃ"}},
         }) {
        work.Write(c.name, c.bytes);
        LoadReport(c.name);
        // The cases share one window, so each pass also shows that nothing of the previous report
        // is left.
        EXPECT_EQ(Lines(), c.lines) << c.name;
        EXPECT_EQ(Title(form), "Raport: " + c.name) << c.name;
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ReportWindow, RealCompileLogWithAStrayByteIsShownInWindows1250)
{
    // The compiler quotes the first byte of a UTF-8 letter it does not accept,
    // so its log is not valid UTF-8.
    work.Write("fpcdebug.txt", Fixture("fpc_stray_byte.txt"));
    LoadReport("fpcdebug.txt");
    ASSERT_EQ(form->Memo1->LineCount(), 9);
    EXPECT_EQ(form->Memo1->Report().TextEncoding(), report::Encoding::Windows1250);
    EXPECT_EQ(LineAt(*form->Memo1, 0).toStdString(), "FPC bug report file");
    // Byte C5 starts a two-byte UTF-8 letter, but here an apostrophe follows it, which makes the
    // log invalid as UTF-8. In Windows-1250 the same byte is the letter Ĺ.
    EXPECT_EQ(LineAt(*form->Memo1, 7).toStdString(), "10000001:Start.pas(6,15) Fatal: illegal character \"'Ĺ'\" ($C5)");
    EXPECT_EQ(LineAt(*form->Memo1, 8).toStdString(), "10000001:Fatal: Compilation aborted");
}

TEST_F(ReportWindow, Utf8LetterAcrossTheCheckingPieceIsStillUtf8)
{
    // The UTF-8 check works in pieces of 1 MiB; a letter split by a piece end
    // must not turn the whole report into Windows-1250.
    const std::string first(std::size_t(1) << 20, 'a');
    // Dropping one character leaves 1048575 bytes of 'a'. The two bytes of ż then fall at offsets
    // 1048575 and 1048576, the last byte of the first piece and the first byte of the second.
    work.Write("big.txt", first.substr(1) + "ż\nkoniec\n");
    LoadReport("big.txt");
    EXPECT_EQ(form->Memo1->Report().TextEncoding(), report::Encoding::Utf8);
    ASSERT_EQ(form->Memo1->LineCount(), 2);
    EXPECT_TRUE(LineAt(*form->Memo1, 0).endsWith(QStringLiteral("aż")));
    EXPECT_EQ(LineAt(*form->Memo1, 1), QStringLiteral("koniec"));
}

TEST_F(ReportWindow, EmptyReportEmptiesTheTextAndSetsTheCaption)
{
    work.Write("pelny.txt", "coś\n");
    work.Write("pusty.txt", "");
    // Loaded first so that the empty file has something to clear. An empty file counts as a
    // successful load: the caption changes and no box appears, unlike a missing file.
    LoadReport("pelny.txt");
    LoadReport("pusty.txt");
    EXPECT_EQ(form->Memo1->LineCount(), 0);
    EXPECT_TRUE(WholeText(*form->Memo1).isEmpty());
    EXPECT_EQ(Title(form), "Raport: pusty.txt");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ReportWindow, RefreshShowsTheNewLogAndKeepsTheOldTextWhenItIsGone)
{
    work.Write("fpcdebug.txt", "pierwsza kompilacja\n");
    ShowCompileReport();
    EXPECT_EQ(Lines(), std::vector<std::string>{"pierwsza kompilacja"});

    work.Write("fpcdebug.txt", "druga kompilacja\nFatal: coś\n");
    form->RefreshClick();
    EXPECT_EQ(Lines(), (std::vector<std::string>{"druga kompilacja", "Fatal: coś"}));

    // With the file gone, refresh must warn and leave both the text and the caption of the last
    // good load.
    ASSERT_EQ(std::remove(work.File("fpcdebug.txt").c_str()), 0);
    form->RefreshClick();
    ASSERT_EQ(ui.boxes.size(), 1u);
    ExpectMissingBox(0, "fpcdebug.txt");
    EXPECT_EQ(Lines(), (std::vector<std::string>{"druga kompilacja", "Fatal: coś"}));
    EXPECT_EQ(Title(form), "Raport: fpcdebug.txt");
}

TEST_F(ReportWindow, AFolderOfTheReportsNameIsNoReport)
{
    // On Linux a folder can be opened for reading, so a successful open would not prove that there
    // is a report. The folder has to be treated like a missing file, with the same box and an
    // unchanged caption.
    work.MakeFolder("fpcdebug.txt");
    ShowCompileReport();
    ExpectMissingBox(0, "fpcdebug.txt");
    EXPECT_EQ(Title(form), "Raport");
}

TEST_F(ReportWindow, CzytajNowySetsUpTheDialogAndReadsTheChosenFile)
{
    const std::string other = work.MakeFolder("inny");
    work.Write("inny/build.log", "z innego folderu\n");
    ui.ConfirmDialog(other + "/build.log");
    form->CzytajNowyClick();

    ASSERT_EQ(ui.dialogs.size(), 1u);
    const toolkit::FileDialogState& setup = ui.dialogs[0].before;
    EXPECT_EQ(ui.dialogs[0].kind, toolkit::FileDialogKind::Open);
    EXPECT_EQ(setup.title, "Czytaj plik raportu");
    EXPECT_EQ(setup.filter, "Pliki raportów (*.txt)|*.TXT|Pliki raportów (*.log)|*.LOG|Pliki raportów (*.rpt)|*.RPT|"
                            "Inne pliki (*.*)|*.*");
    EXPECT_EQ(setup.defaultExtension, "*.txt");
    EXPECT_EQ(setup.initialFolder, WorkDir);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(Lines(), std::vector<std::string>{"z innego folderu"});
    // The caption carries only the file name, while the missing-file box further down names the
    // full path of a file chosen in another folder.
    EXPECT_EQ(Title(form), "Raport: build.log");

    // A file of that name in the working folder is another file: the chosen
    // one is shown, and refreshed.
    work.Write("wynik.txt", "wynik z folderu roboczego\n");
    work.Write("inny/wynik.txt", "z innego folderu\n");
    ui.ConfirmDialog(other + "/wynik.txt");
    form->CzytajNowyClick();
    EXPECT_EQ(Lines(), std::vector<std::string>{"z innego folderu"});
    work.Write("inny/wynik.txt", "nowszy\n");
    form->RefreshClick();
    EXPECT_EQ(Lines(), std::vector<std::string>{"nowszy"});
    EXPECT_EQ(Title(form), "Raport: wynik.txt");

    // Gone since: the box names the file chosen.
    std::filesystem::remove(Utf8Path(other + "/wynik.txt"));
    form->RefreshClick();
    ExpectMissingBox(0, other + "/wynik.txt");
    EXPECT_EQ(Lines(), std::vector<std::string>{"nowszy"});

    // A cancelled dialog changes nothing.
    ui.CancelDialog();
    form->CzytajNowyClick();
    // Two confirmed dialogs and the cancelled one. The single box is still the one from the
    // refresh after the file was removed.
    EXPECT_EQ(ui.dialogs.size(), 3u);
    EXPECT_EQ(LastReportName, other + "/wynik.txt");
    EXPECT_EQ(ui.boxes.size(), 1u);
}

// Lowers the limit of open files so that the next open fails, for every user.
class NoFreeDescriptor {
public:
    // POSIX open returns the lowest free descriptor, and a soft limit of N allows only numbers
    // below N. If 0 to 11 are taken, the probe gets 12 and is closed; with the limit at 12, only 0
    // to 11 are allowed and all are in use, so the next open fails. The hard limit stays as it
    // was, so the destructor can raise the soft one again without special rights.
    NoFreeDescriptor()
    {
        getrlimit(RLIMIT_NOFILE, &saved_);
        const int lowestFree = open("/dev/null", O_RDONLY);
        close(lowestFree);
        rlimit lowered = saved_;
        lowered.rlim_cur = rlim_t(lowestFree);
        setrlimit(RLIMIT_NOFILE, &lowered);
    }
    // Runs on every way out of the scope, also when an exception leaves it, so later code can open
    // files again.
    ~NoFreeDescriptor() { setrlimit(RLIMIT_NOFILE, &saved_); }

private:
    rlimit saved_{};
};

TEST_F(ReportWindow, ReportThatDoesNotOpenGoesToTheErrorBoxAndKeepsTheText)
{
    work.Write("fpcdebug.txt", "stary tekst\n");
    ShowAndWait();
    // The file now differs from the text on the screen, so the old line still showing at the end
    // proves that nothing was replaced.
    work.Write("fpcdebug.txt", "nowy log\n");
    QMenuBar* bar = form->menuBar();
    QAction* refresh = form->findChild<QAction*>(QStringLiteral("Refresh"));
    ASSERT_NE(refresh, nullptr);
    {
        // A real click: the error leaves the handler and the command runner shows it in the error box.
        NoFreeDescriptor noDescriptor;
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(refresh).center());
    }
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The box text ends with a full stop that the exception's own message, checked below, does not
    // have.
    EXPECT_EQ(ui.boxes[0].text, "Cannot open file \"" + work.File("fpcdebug.txt") + "\". Too many open files.");
    EXPECT_EQ(ui.boxes[0].flags, 0x10);
    EXPECT_EQ(Title(form), "Raport: fpcdebug.txt");
    EXPECT_EQ(Lines(), std::vector<std::string>{"stary tekst"});

    work.Write("inny.txt", "inny\n");
    std::string message;
    {
        NoFreeDescriptor noDescriptor;
        try {
            // Called directly, with no command runner in between, so the exception reaches the
            // test. If nothing were thrown, message would stay empty and the comparison below
            // would fail.
            LoadReport("inny.txt");
        } catch (const toolkit::FileOpenError& error) {
            message = error.what();
        }
    }
    EXPECT_EQ(message, "Cannot open file \"" + work.File("inny.txt") + "\". Too many open files");
    EXPECT_EQ(Title(form), "Raport: inny.txt") << "the caption is set before the text is read";
    EXPECT_EQ(Lines(), std::vector<std::string>{"stary tekst"});
    // Caption and remembered name already belong to the new file while the text is still the old
    // one, so a refresh would try inny.txt.
    EXPECT_EQ(LastReportName, "inny.txt");
}

TEST_F(ReportWindow, ReportWithoutReadRightRaisesTheFileOpenError)
{
    if (geteuid() == 0)
        GTEST_SKIP() << "the superuser reads a file without read rights";
    work.Write("zamkniety.txt", "tajne\n");
    // Removing a file needs rights on its folder, not on the file, so the work folder can still be
    // emptied afterwards.
    chmod(work.File("zamkniety.txt").c_str(), 0);
    try {
        LoadReport("zamkniety.txt");
        ADD_FAILURE() << "no error";
    } catch (const toolkit::FileOpenError& error) {
        EXPECT_EQ(std::string(error.what()),
                  "Cannot open file \"" + work.File("zamkniety.txt") + "\". Permission denied");
    }
    EXPECT_EQ(Title(form), "Raport: zamkniety.txt");
    // Nothing was loaded earlier in this test, so keeping the old text means keeping none.
    EXPECT_EQ(form->Memo1->LineCount(), 0);
}

TEST_F(ReportWindow, FontDialogOpensOnItsOwnFontAndChangesOnlyTheTextArea)
{
    const QFont start = form->Memo1->font();
    // QFont gives back the family that was asked for, whether or not it is installed. What is
    // really drawn has to be asked of QFontInfo, as below.
    EXPECT_EQ(start.family(), QStringLiteral("Fixedsys"));
    EXPECT_EQ(start.pixelSize(), 11);
    EXPECT_TRUE(start.fixedPitch());
    EXPECT_EQ(start.styleHint(), QFont::TypeWriter);
    const QFont windowFont = form->font();

    form->Czcionka1Click();  // cancelled
    ASSERT_EQ(ui.fontRuns.size(), 1u);
    // On the face the report really shows, in that face's own style.
    const QFontInfo shown(start);
    EXPECT_EQ(ui.fontRuns[0].family, shown.family().toStdString());
    // The start font is sized in pixels, for which QFont::pointSize() returns -1; QFontInfo gives
    // the size in points that the dialog needs.
    EXPECT_EQ(ui.fontRuns[0].pointSize, shown.pointSize());
    EXPECT_EQ(ui.fontRuns[0].styleName, shown.styleName().toStdString());
    EXPECT_FALSE(ui.fontRuns[0].italic);
    EXPECT_TRUE(ui.fontRuns[0].fixedPitchOnly);
    EXPECT_EQ(ui.fontRuns[0].minSize, 6);
    EXPECT_EQ(ui.fontRuns[0].maxSize, 14);
    EXPECT_EQ(form->Memo1->font(), start);

    toolkit::FontChoice chosen;
    chosen.family = "DejaVu Sans Mono";
    chosen.pointSize = 20;  // beyond 14: the dialog's sizes are not a limit
    chosen.bold = true;
    chosen.underline = true;
    ui.ConfirmFont(chosen);
    form->Czcionka1Click();
    EXPECT_EQ(form->Memo1->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(form->Memo1->font().pointSize(), 20);
    EXPECT_TRUE(form->Memo1->font().bold());
    EXPECT_FALSE(form->Memo1->font().italic());
    EXPECT_TRUE(form->Memo1->font().underline()) << "what the dialog offers, the report shows";
    EXPECT_FALSE(form->Memo1->font().strikeOut());
    EXPECT_EQ(form->font(), windowFont);
    EXPECT_EQ(Title(form), "Raport");

    // Closed and opened again through the main window's command: the font stays,
    // and the next dialog opens on it.
    work.Write("fpcdebug.txt", "log\n");
    ShowAndWait();
    form->ZamknijRaportClick();
    EXPECT_FALSE(form->isVisible());
    ShowCompileReport();
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->Memo1->font().family(), QStringLiteral("DejaVu Sans Mono"));
    EXPECT_EQ(form->Memo1->font().pointSize(), 20);
    form->Czcionka1Click();
    // The cancelled run, the confirmed one and this one, which therefore has index 2.
    ASSERT_EQ(ui.fontRuns.size(), 3u);
    EXPECT_EQ(ui.fontRuns[2].family, "DejaVu Sans Mono");
    EXPECT_EQ(ui.fontRuns[2].pointSize, 20);
    EXPECT_TRUE(ui.fontRuns[2].bold);
    EXPECT_TRUE(ui.fontRuns[2].underline);
}

TEST_F(ReportWindow, RealFontDialogOpensOnTheReportsFontAndOkChangesNothing)
{
    work.Write("fpcdebug.txt", "log\n");
    ShowAndWait();
    QtToolkit real;
    // Returns the toolkit that was installed before, kept so that it can be put back.
    toolkit::Toolkit* scripted = toolkit::InstallToolkit(&real);
    const QFont before = form->Memo1->font();
    const QFontInfo shownBefore(before);
    QString offered, offeredStyle;
    bool answered = false;
    // Has to be set up before the click, because the click does not return until the modal dialog
    // is closed.
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFontDialog*>(modal);
        if (!dialog) {
            // Some other modal window is closed so that the click can return; answered then stays
            // false and the test fails instead of hanging.
            modal->close();
            return;
        }
        offered = QFontInfo(dialog->currentFont()).family();
        offeredStyle = dialog->currentFont().styleName();
        answered = true;
        dialog->accept();
    });
    form->Czcionka1Click();
    // Put back before the first ASSERT after the click: a failed one returns from the test, and
    // the installed toolkit would then be a destroyed local.
    toolkit::InstallToolkit(scripted);
    ASSERT_TRUE(answered) << "no font dialog came";
    EXPECT_EQ(offered, shownBefore.family());
    EXPECT_EQ(offeredStyle, shownBefore.styleName());
    // The faces really drawn are compared, not the fonts asked for, since accepting the dialog may
    // replace the requested family by the one that stood in for it.
    const QFontInfo shownAfter(form->Memo1->font());
    EXPECT_EQ(shownAfter.family(), shownBefore.family());
    EXPECT_EQ(shownAfter.styleName(), shownBefore.styleName());
    EXPECT_EQ(shownAfter.pointSize(), shownBefore.pointSize());
    EXPECT_FALSE(shownAfter.italic()) << "OK without a change turns nothing italic";
    EXPECT_EQ(shownAfter.bold(), shownBefore.bold());
}

TEST_F(ReportWindow, FirstShowingAtItsPlaceLaterShowingsWhereItWasLeft)
{
    EXPECT_FALSE(form->isVisible());
    ShowAndWait();
    // At 140,8 where the screen has room for it (the desktop tests' has); the
    // test screen is narrower, so it is moved left just enough to lie inside.
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    ASSERT_GE(screen.width(), 709);
    ASSERT_GE(screen.height(), 615 + 8);
    // QRect::right() is the last column inside, so adding 1 gives the edge. On a screen 800 wide
    // starting at 0 this is 799 + 1 - 709 = 91, which is less than 140, so x is 91; from a width
    // of 849 on, x is 140.
    EXPECT_EQ(form->frameGeometry(), QRect(std::min(140, screen.right() + 1 - 709), 8, 709, 615));
    EXPECT_EQ(form->Memo1->parentWidget(), form->centralWidget());

    form->move(300, 200);
    form->resize(500, 400);
    // Taken from the window and not from the numbers above: move() places the frame, but resize()
    // sets the size without it.
    const std::string left = Geometry(form->frameGeometry());
    form->close();  // the close box hides the window
    EXPECT_FALSE(form->isVisible());
    ShowAndWait();
    EXPECT_EQ(Geometry(form->frameGeometry()), left);
}

TEST_F(ReportWindow, MenuBarHasFourDirectCommandsAndCloseHidesTheWindow)
{
    struct Command { const char* name; const char* caption; };
    const std::vector<Command> expected{{"ZamknijRaport", "&Zamknij raport"},
                                        {"Refresh", "&Odświerz zawartość"},
                                        {"CzytajNowy", "Czytaj &nowy"},
                                        {"Czcionka1", "&Czcionka"}};
    QMenuBar* bar = form->menuBar();
    EXPECT_EQ(bar->objectName(), QStringLiteral("MainMenu1"));
    const QList<QAction*> actions = bar->actions();
    ASSERT_EQ(actions.size(), qsizetype(expected.size()));
    for (std::size_t i = 0; i < expected.size(); ++i) {
        QAction* action = actions[qsizetype(i)];
        EXPECT_EQ(action->objectName().toStdString(), expected[i].name);
        EXPECT_EQ(action->text().toStdString(), expected[i].caption);
        // Without a submenu, a click on the bar runs the command at once, which the clicks below
        // rely on.
        EXPECT_EQ(action->menu(), nullptr) << expected[i].name;
        EXPECT_TRUE(action->shortcut().isEmpty()) << expected[i].name;
    }

    work.Write("fpcdebug.txt", "log\n");
    ShowAndWait();
    // No answer is queued, so the dialog counts as cancelled and the report keeps its text.
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(actions[2]).center());
    EXPECT_EQ(ui.dialogs.size(), 1u) << "Czytaj nowy runs the open dialog";
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(actions[0]).center());
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(Lines(), std::vector<std::string>{"log"});
    EXPECT_EQ(Title(form), "Raport: fpcdebug.txt");
}

TEST_F(ReportWindow, LongLineScrollsSidewaysAndTheKeysMoveTheCaret)
{
    std::string log;
    for (int i = 0; i < 300; ++i)
        log += "wiersz " + std::to_string(i) + "\n";
    // 300 numbered lines and this one make 301, so the last has index 300. It is far wider than
    // the window, which gives the horizontal bar a range.
    log += std::string(3000, 'x') + "\n";
    work.Write("fpcdebug.txt", log);
    ShowAndWait();
    ReportView* view = form->Memo1;
    QScrollBar* horizontal = view->horizontalScrollBar();
    QScrollBar* vertical = view->verticalScrollBar();
    EXPECT_EQ(view->LineCount(), 301);
    EXPECT_GT(horizontal->maximum(), 0) << "the long line is not wrapped";
    EXPECT_GT(vertical->maximum(), 0);

    // The keys move the caret, as in a read-only text box; the view follows it.
    view->setFocus();
    // The vertical bar counts in rows, so its page step is also the number of lines the caret
    // moves on Page Down.
    const auto page = std::size_t(vertical->pageStep());
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(vertical->value(), vertical->pageStep());
    EXPECT_EQ(view->CaretLine(), page);
    QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(view->CaretLine(), page + 1);
    EXPECT_EQ(vertical->value(), vertical->pageStep()) << "the caret is still on the screen";
    for (std::size_t i = 0; i < page; ++i)
        QTest::keyClick(view, Qt::Key_Down);
    EXPECT_EQ(vertical->value(), vertical->pageStep() + 2) << "down past the last row scrolls by one";
    QTest::keyClick(view, Qt::Key_End, Qt::ControlModifier);
    EXPECT_EQ(vertical->value(), vertical->maximum());
    EXPECT_EQ(view->CaretLine(), 300u);
    EXPECT_EQ(horizontal->value(), horizontal->maximum()) << "the end of the long line";
    QTest::keyClick(view, Qt::Key_Home, Qt::ShiftModifier);
    EXPECT_EQ(view->SelectedText().toStdString(), std::string(3000, 'x'));
    QTest::keyClick(view, Qt::Key_Up, Qt::ShiftModifier);
    QTest::keyClick(view, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(view->SelectedText().toStdString(), "iersz 299\n" + std::string(3000, 'x'));
    QTest::keyClick(view, Qt::Key_Left);
    EXPECT_TRUE(view->SelectedText().isEmpty());
    QTest::keyClick(view, Qt::Key_Home, Qt::ControlModifier);
    EXPECT_EQ(vertical->value(), 0);
    EXPECT_EQ(horizontal->value(), 0);
    EXPECT_EQ(view->CaretLine(), 0u);
}

TEST_F(ReportWindow, MouseSelectsAndCtrlCCopies)
{
    work.Write("fpcdebug.txt", "pierwszy\twiersz\ndrugi wiersz\n");
    ShowAndWait();
    ReportView* view = form->Memo1;
    QWidget* viewport = view->viewport();
    const int lineHeight = view->fontMetrics().lineSpacing();
    // One pixel from the left edge, at half the height of the first line, puts the anchor before
    // the first letter. The drag ends right of the second line's text, where the caret stops at
    // the line's end.
    QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(1, lineHeight / 2));
    QTest::mouseMove(viewport, QPoint(viewport->width() - 5, lineHeight + lineHeight / 2));
    QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(viewport->width() - 5, lineHeight + lineHeight / 2));
    EXPECT_EQ(view->SelectedText(), QStringLiteral("pierwszy\twiersz\ndrugi wiersz"));

    // Emptied first, so that text left from before can't make the copy look successful.
    QApplication::clipboard()->clear();
    QTest::keyClick(view, Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), QStringLiteral("pierwszy\twiersz\ndrugi wiersz"));

    // Drops the selection made by dragging, so the text checked after Ctrl+A can only come from
    // that key. Selecting everything gives no line end after the last line, although the file has
    // one.
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(1, lineHeight / 2));
    EXPECT_TRUE(view->SelectedText().isEmpty());
    QTest::keyClick(view, Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(view->SelectedText(), QStringLiteral("pierwszy\twiersz\ndrugi wiersz"));
}

} // namespace
