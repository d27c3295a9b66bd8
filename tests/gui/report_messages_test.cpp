/*
 * Drives the report window with keys, mouse and menu: tints and marks of messages, stepping
 * between them, the find bar, the context menu, the filter to message lines, and lines too long
 * for one row. Most tests hand their lines to the fixture, which writes the log, opens the report
 * and gives the view the focus; the others write their own file. CaretLine gives a line of the
 * report, from 0, while Rows holds what is on show: fewer rows under the filter, more when a line
 * is cut.
 */
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QScrollBar>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>


#include "globals/GlobalVar.h"
#include "support/available_memory.h"
#include "support/fresh_globals.h"
#include "support/qt/scoped_report_window.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "windows/qt/Raport_Unit.h"
#include "windows/qt/report_find_bar.h"
#include "windows/qt/report_view.h"

namespace {

using report::MessageKind;

const std::string Plain = "00008000:Searching file Start.pas... found";
const std::string FatalLine = "10000001:Start.pas(2,6) Fatal: Syntax error, \"identifier\" expected but \":\" found";
const std::string ErrorLine = "10000002:Start.pas(3,3) Error: Identifier not found \"x\"";
const std::string WarningLine = "10000008:Start.pas(4,12) Warning: Variable \"a\" does not seem to be initialized";
const std::string NoteLine = "10000010:Start.pas(2,8) Note: Local variable \"b\" not used";
// Has no leading number and no column, yet the colour test expects it tinted and marked like the
// note, so recognising a message cannot depend on either.
const std::string HintLine = "Start.pas(5) Hint: Unit \"sysutils\" not used in Start";

class ReportMessages : public FreshWorkFolder {
protected:
    // Ends each line with a line feed and opens the report on the result. Keys and focus checks
    // need an exposed, active window, so it waits for both before setting the focus. It uses
    // EXPECT because ASSERT only compiles in functions that return void.
    ReportView& Show(const std::vector<std::string>& lines)
    {
        std::string log;
        for (const std::string& line : lines)
            log += line + "\n";
        work.Write("fpcdebug.txt", log);
        ShowCompileReport();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(form));
        form->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(form));
        form->Memo1->setFocus();
        return *form->Memo1;
    }
    std::string Selected() const { return form->Memo1->SelectedText().toStdString(); }

    ScriptedToolkit ui;
    ScopedReportWindow form;
};

// Runs of one colour down a column of the image, each with where it starts.
struct ColourRun {
    QRgb colour;
    int top;
    int height;
};
// A pixel of a new colour opens a run of height 0, which the increment then makes 1. Colours A, A,
// B give {A, 0, 2} and {B, 2, 1}.
std::vector<ColourRun> RunsDown(const QImage& image, int x)
{
    std::vector<ColourRun> runs;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb colour = image.pixel(x, y);
        if (runs.empty() || runs.back().colour != colour)
            runs.push_back({colour, y, 0});
        ++runs.back().height;
    }
    return runs;
}

// The pixels of the margin's square at the row that differ from the margin's background.
std::vector<bool> MarkShape(const QImage& image, int top, int size, QRgb background)
{
    // Keeps only whether a pixel differs, not its colour, so marks of one outline in two colours
    // compare equal. The square starts at the left edge and has to lie inside the image.
    std::vector<bool> shape;
    for (int y = top; y < top + size; ++y)
        for (int x = 0; x < size; ++x)
            shape.push_back(image.pixel(x, y) != background);
    return shape;
}

TEST_F(ReportMessages, EachKindIsTintedAndMarkedByShapeOnLightAndDarkPalettes)
{
    // These seven lines should give five runs: plain, Fatal with Error, Warning, Note with Hint,
    // and the last plain line merged with any empty space beneath it.
    ReportView& view = Show({Plain, FatalLine, ErrorLine, WarningLine, NoteLine, HintLine, Plain});
    QPalette dark = view.palette();
    dark.setColor(QPalette::Base, QColor(30, 30, 30));
    dark.setColor(QPalette::Window, QColor(45, 45, 45));
    // Text at lightness 230 over a base of 30 leaves a gap of 200; the tints may narrow it, but it
    // has to stay above 110.
    dark.setColor(QPalette::Text, QColor(230, 230, 230));
    for (const QPalette& palette : {QApplication::palette(), dark}) {
        view.setPalette(palette);
        const QImage image = view.viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QColor base = palette.color(QPalette::Base);
        // Near the right edge, where only the row's background is wanted: a pixel of text in this
        // column would split a run and upset the count.
        const std::vector<ColourRun> runs = RunsDown(image, image.width() - 3);
        // Fatal and Error share a tint, so do Note and Hint.
        const std::vector<QColor> expected{base, MessageTint(palette, MessageKind::Error),
                                           MessageTint(palette, MessageKind::Warning),
                                           MessageTint(palette, MessageKind::Note), base};
        // An ASSERT, because the code below indexes both lists on the strength of this size.
        ASSERT_EQ(runs.size(), expected.size()) << base.name().toStdString();
        for (std::size_t i = 0; i < runs.size(); ++i) {
            EXPECT_EQ(QColor(runs[i].colour).name().toStdString(), expected[i].name().toStdString()) << i << " on " << base.name().toStdString();
            // Readable: the text stands well apart from every tint.
            EXPECT_GT(std::abs(QColor(runs[i].colour).lightness() - palette.color(QPalette::Text).lightness()), 110)
                << i << " on " << base.name().toStdString();
        }
        // Indexes 1 to 3 are the tints; the base at either end is left out.
        for (std::size_t i = 1; i + 1 < expected.size(); ++i)
            EXPECT_NE(expected[i], base) << i;

        // The kind also shows by the shape of its mark, not by colour alone.
        const int rowHeight = runs[2].height;
        // The Warning row stands alone and so gives the height of one row. Fatal and Error merge
        // into one run, which has to be exactly twice that.
        ASSERT_EQ(runs[1].height, 2 * rowHeight);
        // Taken from the first row, which is plain, so the pixel is the margin's background and
        // not part of a mark.
        const QRgb margin = image.pixel(1, runs[0].top + 1);
        // Row 2 is the square starting at y = 2 * rowHeight, which is right only while the view is
        // scrolled to the top.
        auto shapeOfRow = [&](int row) { return MarkShape(image, row * rowHeight, rowHeight, margin); };
        const std::vector<bool> fatal = shapeOfRow(1), error = shapeOfRow(2), warning = shapeOfRow(3),
                                note = shapeOfRow(4), hint = shapeOfRow(5), plain = shapeOfRow(0);
        EXPECT_EQ(fatal, error);
        EXPECT_EQ(note, hint);
        EXPECT_NE(error, warning);
        EXPECT_NE(error, note);
        EXPECT_NE(warning, note);
        EXPECT_EQ(std::count(plain.begin(), plain.end(), true), 0) << "a plain line has no mark";
        EXPECT_GT(std::count(warning.begin(), warning.end(), true), 0);
    }
}

TEST_F(ReportMessages, F8AndShiftF8StepThroughTheMessageLines)
{
    ReportView& view = Show({Plain, WarningLine, Plain, Plain, ErrorLine, Plain, FatalLine, Plain});
    EXPECT_EQ(Selected(), "") << "opened without a compile: at the top, nothing selected";
    struct Step {
        Qt::KeyboardModifiers modifiers;
        std::string selected;
    };
    for (const Step& step : std::vector<Step>{{Qt::NoModifier, WarningLine},
                                              {Qt::NoModifier, ErrorLine},
                                              {Qt::NoModifier, FatalLine},
                                              {Qt::NoModifier, FatalLine},
                                              {Qt::ShiftModifier, ErrorLine},
                                              {Qt::ShiftModifier, WarningLine},
                                              {Qt::ShiftModifier, WarningLine}}) {
        QTest::keyClick(&view, Qt::Key_F8, step.modifiers);
        EXPECT_EQ(Selected(), step.selected);
    }
    // From a line the mouse chose.
    const int rowHeight = view.viewport()->height() / view.verticalScrollBar()->pageStep();
    // pageStep counts rows, so dividing the viewport's height by it gives a row's height. The
    // click aims at the middle of row 5, which leaves slack for rounding; that plain line lies
    // between the error at 4 and the fatal one at 6.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(40, 5 * rowHeight + rowHeight / 2));
    EXPECT_EQ(view.CaretLine(), 5u);
    QTest::keyClick(&view, Qt::Key_F8);
    EXPECT_EQ(Selected(), FatalLine);
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, QPoint(40, 5 * rowHeight + rowHeight / 2));
    QTest::keyClick(&view, Qt::Key_F8, Qt::ShiftModifier);
    EXPECT_EQ(Selected(), ErrorLine);
}

TEST_F(ReportMessages, FindBarFindsForwardBackwardRoundTheEndAndCloses)
{
    ReportView& view = Show({"Zażółć gęślą jaźń", Plain, "10000002:start.pas(3,3) Error: x", Plain, "Koniec"});
    ReportFindBar* bar = form->FindBar;
    ASSERT_NE(bar, nullptr);
    EXPECT_FALSE(bar->isVisible());
    QTest::keyClick(&view, Qt::Key_F, Qt::ControlModifier);
    ASSERT_TRUE(bar->isVisible());
    auto* field = bar->findChild<QLineEdit*>(QStringLiteral("FindText"));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->hasFocus());
    const QList<QLabel*> labels = bar->findChildren<QLabel*>();
    EXPECT_TRUE(std::any_of(labels.begin(), labels.end(), [&](QLabel* label) {
        return label->text() == QStringLiteral("Szukaj:") && label->buddy() == field;
    }));
    EXPECT_GE(bar->geometry().top(), view.geometry().bottom()) << "under the text";

    QTest::keyClicks(field, "START.PAS");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(Selected(), "Start.pas") << "letters match in either case";
    EXPECT_EQ(view.CaretLine(), 1u);
    struct Step {
        QKeySequence::StandardKey key;
        std::size_t line;
    };
    for (const Step& step : std::vector<Step>{{QKeySequence::FindNext, 2},
                                              {QKeySequence::FindNext, 3},
                                              {QKeySequence::FindNext, 1},
                                              {QKeySequence::FindPrevious, 3},
                                              {QKeySequence::FindPrevious, 2}}) {
        QTest::keySequence(form, QKeySequence(step.key));
        EXPECT_EQ(view.CaretLine(), step.line);
        // Nine characters in either spelling, so the length is compared and not the text.
        EXPECT_EQ(Selected().size(), 9u);
    }
    QTest::keyClick(field, Qt::Key_Return, Qt::ShiftModifier);
    EXPECT_EQ(view.CaretLine(), 1u) << "Shift+Enter finds backwards";

    // Polish letters, put in whole since typing them is beyond the test's keyboard.
    field->clear();
    field->insert(QStringLiteral("jaźń"));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(Selected(), "jaźń");
    auto* result = bar->findChild<QLabel*>(QStringLiteral("FindResult"));
    ASSERT_NE(result, nullptr);
    EXPECT_TRUE(result->text().isEmpty());

    field->clear();
    QTest::keyClicks(field, "nigdzie");
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(result->text(), QStringLiteral("Nie znaleziono"));
    EXPECT_EQ(Selected(), "jaźń") << "the last match stays selected";

    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(bar->isVisible());
    EXPECT_TRUE(view.hasFocus());
    // F3 with the bar closed finds its text again; with no text it opens the bar.
    field->setText(QStringLiteral("koniec"));
    QTest::keySequence(form, QKeySequence(QKeySequence::FindNext));
    EXPECT_EQ(Selected(), "Koniec");
    EXPECT_FALSE(bar->isVisible());
    field->clear();
    QTest::keySequence(form, QKeySequence(QKeySequence::FindNext));
    EXPECT_TRUE(bar->isVisible());
}

TEST_F(ReportMessages, FindInWindows1250ReportAndAmongTheShownLinesOnly)
{
    // B3 and B9 are ł and ą in Windows-1250, and here they do not form valid UTF-8. The literal is
    // split before d because a hex escape takes in all hex digits that follow, so B9 and d would
    // be read as one number; y is no hex digit and needs no split.
    work.Write("cp1250.txt", "Start.pas(1) Error: b\xB3\xB9" "d\nzwyk\xB3y b\xB3\xB9" "d\n");
    LoadReport("cp1250.txt");
    ReportView& view = *form->Memo1;
    ASSERT_EQ(view.Report().TextEncoding(), report::Encoding::Windows1250);
    EXPECT_TRUE(view.Find(QStringLiteral("błąd"), true));
    EXPECT_EQ(view.CaretLine(), 0u);
    EXPECT_TRUE(view.Find(QStringLiteral("błąd"), true));
    EXPECT_EQ(view.CaretLine(), 1u);
    EXPECT_FALSE(view.Find(QStringLiteral("ﬁ"), true)) << "a letter the code page lacks is nowhere";
    view.SetMessagesOnly(true);
    EXPECT_TRUE(view.Find(QStringLiteral("zwyk"), true) == false) << "the plain line is not shown";
    EXPECT_TRUE(view.Find(QStringLiteral("błąd"), true));
    EXPECT_EQ(view.CaretLine(), 0u);
}

// The horizontal scroll bar reaches as far as the lines shown: with only the
// message lines, a long plain line of the log no longer widens it.
TEST_F(ReportMessages, TheScrollBarIsSizedForTheLinesShown)
{
    // The 3000 letters set the width for the whole log; the error line alone has to fit the window
    // for the maximum to drop to 0.
    ReportView& view = Show({std::string(3000, 'x'), ErrorLine, Plain});
    const int all = view.horizontalScrollBar()->maximum();
    EXPECT_GT(all, 0);
    view.SetMessagesOnly(true);
    QApplication::processEvents();
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), 0) << "sized for the whole log";
    view.SetMessagesOnly(false);
    QApplication::processEvents();
    EXPECT_EQ(view.horizontalScrollBar()->maximum(), all);
}

TEST_F(ReportMessages, ContextMenuOffersTheSixCommands)
{
    ReportView& view = Show({Plain, ErrorLine, Plain});
    // Selects the line the filter will keep, so that the same selection can be checked once the
    // menu has switched the filter on.
    view.SelectLine(1);
    QStringList shown;
    bool onlyChecked = false;
    // Looks for the menu until it shows; a menu never answered is closed, so nothing waits for ever.
    QTimer look;
    // The list is compared straight after sendEvent, so both timers are set beforehand and have to
    // do their work while that call is still running.
    QTimer::singleShot(3000, &view, [] {
        if (QWidget* popup = QApplication::activePopupWidget())
            popup->close();
    });
    QObject::connect(&look, &QTimer::timeout, &view, [&] {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (!menu)
            return;
        // Stopped before any action is triggered, so this cannot run a second time on the same
        // menu.
        look.stop();
        for (QAction* action : menu->actions()) {
            // Shortcuts come in Qt's portable form, such as Ctrl+C; an action without one leaves
            // nothing after the bar.
            if (!action->isSeparator())
                shown << action->text() + QLatin1Char('|') + action->shortcut().toString();
        }
        // A second pass, so the texts are all gathered before the command changes anything.
        for (QAction* action : menu->actions()) {
            if (action->text() == QStringLiteral("Tylko komunikaty"))
                action->trigger();
        }
        onlyChecked = view.MessagesOnly();
        menu->close();
    });
    look.start(10);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(20, 20), view.viewport()->mapToGlobal(QPoint(20, 20)));
    QApplication::sendEvent(view.viewport(), &event);
    EXPECT_EQ(shown, QStringList({QStringLiteral("Kopiuj|Ctrl+C"), QStringLiteral("Zaznacz wszystko|Ctrl+A"),
                                  QStringLiteral("Następny komunikat|F8"),
                                  QStringLiteral("Poprzedni komunikat|Shift+F8"), QStringLiteral("Szukaj...|Ctrl+F"),
                                  QStringLiteral("Tylko komunikaty|")}));
    EXPECT_TRUE(onlyChecked);
    EXPECT_EQ(view.Rows().RowCount(), 1u);
    EXPECT_EQ(Selected(), ErrorLine);

    // Emptied first, so that text left from before cannot pass for the copy.
    QApplication::clipboard()->clear();
    view.findChild<QAction*>(QStringLiteral("CopyText"))->trigger();
    EXPECT_EQ(QApplication::clipboard()->text().toStdString(), ErrorLine);
    view.findChild<QAction*>(QStringLiteral("SelectAllText"))->trigger();
    EXPECT_EQ(Selected(), ErrorLine) << "all of what shows";
}

TEST_F(ReportMessages, LinesTooLongToScrollAreCutIntoRowsThatJoinAgainWhenCopied)
{
    // A letter of two bytes never splits between two rows.
    std::string longLine;
    // Each turn adds three bytes, so the loop ends at exactly 3 * RowBytes and "KONIEC" adds 6.
    // Rounding up gives 4 pieces for any RowBytes of 6 or more, and 6 rows with the lines on
    // either side.
    while (longLine.size() < 3 * report::ShownRows::RowBytes)
        longLine += "aż";
    longLine += "KONIEC";
    ReportView& view = Show({"przed", longLine, "po"});
    const report::ShownRows& rows = view.Rows();
    const std::size_t pieces = (longLine.size() + report::ShownRows::RowBytes - 1) / report::ShownRows::RowBytes;
    ASSERT_EQ(rows.RowCount(), pieces + 2);
    QString joined;
    for (std::size_t row = 1; row <= pieces; ++row) {
        // Row 0 is "przed", so the long line starts at row 1. Its pieces share one line number,
        // and their own count starts at 0.
        EXPECT_EQ(rows.RowAt(row).line, 1u);
        EXPECT_EQ(rows.RowAt(row).piece, row - 1);
        const QString text = QString::fromStdU16String(view.Report().Decode(rows.RowAt(row).bytes));
        // U+FFFD is what decoding puts in place of a broken letter, so it would show up where a
        // cut went through the two bytes of ż.
        EXPECT_FALSE(text.contains(QChar(0xFFFD))) << row;
        joined += text;
    }
    EXPECT_EQ(joined.toStdString(), longLine);
    EXPECT_EQ(rows.RowAt(pieces + 1).line, 2u);
    view.SelectAll();
    // Only real line ends become line feeds: none is added at a cut, nor after the last line.
    EXPECT_EQ(Selected(), "przed\n" + longLine + "\npo");
}

TEST_F(ReportMessages, EveryByteOfALineOf200MegabytesCanBeScrolledTo)
{
    constexpr std::size_t Size = std::size_t(200) << 20;
    // Checked before the 209,715,200 bytes are built in memory.
    if (AvailableMemoryBytes() < 2LL << 30)
        GTEST_SKIP() << "under 2 GiB of free memory";
    const std::string end = "KONIEC";
    // With no line feed the whole file is one line, and "KONIEC" fills its last six bytes, so
    // finding it shows that the tail was reached.
    work.Write("fpcdebug.txt", std::string(Size - end.size(), 'x') + end);
    ShowCompileReport();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    ReportView& view = *form->Memo1;
    // Read and indexed between the window's events.
    QTRY_VERIFY_WITH_TIMEOUT(!view.Loading(), 30000);
    ASSERT_EQ(view.LineCount(), 1);
    view.setFocus();
    QTest::keyClick(&view, Qt::Key_End, Qt::ControlModifier);
    QTest::keyClick(&view, Qt::Key_End);
    QScrollBar* vertical = view.verticalScrollBar();
    // value is the top row and pageStep the rows on a page: with 100 rows, 20 to a page and value
    // 80, the last one is 80 + 20 - 1 = 99.
    const std::size_t lastRow = std::size_t(vertical->value() + vertical->pageStep()) - 1;
    ASSERT_EQ(lastRow, view.Rows().RowCount() - 1) << "the last row is on the screen";
    const report::ShownRows::Row row = view.Rows().RowAt(lastRow);
    // The row's offset plus its length equals the size of the line only if no bytes are left
    // beyond the last row.
    EXPECT_EQ(row.start + row.bytes.size(), Size);
    EXPECT_TRUE(row.bytes.ends_with(end));
    // Its end is within the sideways scroll's reach.
    const int lastColumnX = int(view.fontMetrics().horizontalAdvance(QString::fromStdString(std::string(row.bytes))));
    // Scrolled fully to the right, maximum pixels are out of view and the viewport shows the rest,
    // so the two together have to cover the width of the row's text.
    EXPECT_GE(view.horizontalScrollBar()->maximum() + view.viewport()->width(), lastColumnX);
}

} // namespace
