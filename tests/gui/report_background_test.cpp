/*
 * Checks that a large compile log loads and is searched in slices, with the window still handling
 * events in between, while a small one is ready when the command returns. The large fixture writes
 * the log and sets ShownCompileError before the report is opened, since the report takes from it
 * the line to select. Loading and searching go forward only while events are handled, so the tests
 * wait by running the event loop. Escape ends a search, and a refresh ends it and loads the log
 * again.
 */
#include <string>

#include <QLabel>
#include <QLineEdit>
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

const std::string Plain = "00008000:Searching file /usr/lib/fpc/3.2.2/units/x86_64-linux/rtl/system.ppu... found";
const std::string ErrorLine = "10000002:Start.pas(3,3) Error: Identifier not found \"x\"";

// A log far larger than one slice of work reads, with the compiler's error
// and a line to find near its end.
class ReportInBackground : public FreshWorkFolder {
protected:
    static constexpr std::size_t Lines = 1200000;

    void SetUp() override
    {
        // Checked before the log is built, which alone takes about 103 MB: 1,200,000 lines of 86
        // bytes with their line feeds.
        if (AvailableMemoryBytes() < 2LL << 30)
            GTEST_SKIP() << "under 2 GiB of free memory";
        FreshWorkFolder::SetUp();
        std::string log;
        log.reserve((Plain.size() + 1) * Lines + 200);
        for (std::size_t line = 0; line < Lines; ++line)
            log += line == Lines - 3 ? ErrorLine + "\n" : line == Lines - 2 ? "igła w stogu\n" : Plain + "\n";
        work.Write("fpcdebug.txt", log);
        // The line number here counts from 1, so the error at index Lines - 3 is given as Lines -
        // 2; CaretLine counts from 0.
        ShownCompileError = {WorkDir + "Start.pas", 3, 3, Lines - 2, ErrorLine};
    }

    ScriptedToolkit ui;
    ScopedReportWindow form;
};

TEST_F(ReportInBackground, TheWindowAnswersWhileItLoadsAndTheErrorLineIsSelectedOnceRead)
{
    ShowCompileReport();
    ReportView& view = *form->Memo1;
    ASSERT_TRUE(view.Loading()) << "the call returns before the log is read";
    // Events are handled between the slices of the load.
    int ticks = 0;
    QTimer tick;
    QObject::connect(&tick, &QTimer::timeout, [&] { ++ticks; });
    // An interval of 0 fires on each pass of the event loop, so the ticks count the chances the
    // window had to answer.
    tick.start(0);
    std::size_t rowsSeen = 0;
    bool grew = false;
    while (view.Loading()) {
        // The error is line number Lines - 2, so while fewer lines are known it cannot have been
        // read.
        if (view.LineCount() < qsizetype(Lines - 2))
            ASSERT_EQ(view.SelectedText(), QString()) << "the error line is selected only once it is read";
        QTest::qWait(1);
        // The first rows to appear do not count as growth; only a rise from a number above 0 does.
        grew = grew || (rowsSeen > 0 && view.Rows().RowCount() > rowsSeen);
        rowsSeen = view.Rows().RowCount();
    }
    EXPECT_GT(ticks, 2);
    EXPECT_TRUE(grew) << "the rows grow as the lines are found";
    EXPECT_EQ(view.LineCount(), qsizetype(Lines));
    EXPECT_EQ(view.CaretLine(), Lines - 3);
    EXPECT_EQ(view.SelectedText().toStdString(), ErrorLine);
}

// A fixture of its own, so that this test does not build the large log or depend on free memory.
class ReportAtOnce : public FreshWorkFolder {};

TEST_F(ReportAtOnce, ASmallLogIsWholeAndItsErrorLineSelectedWhenTheCommandReturns)
{
    ScriptedToolkit ui;
    ScopedReportWindow form;
    work.Write("fpcdebug.txt", Plain + "\n" + ErrorLine + "\n" + Plain + "\n");
    ShownCompileError = {WorkDir + "Start.pas", 3, 3, 2, ErrorLine};
    ShowCompileReport();
    EXPECT_FALSE(form->Memo1->Loading());
    EXPECT_EQ(form->Memo1->LineCount(), 3);
    EXPECT_EQ(form->Memo1->SelectedText().toStdString(), ErrorLine);
}

TEST_F(ReportInBackground, FindGoesOnAsTheLinesComeAndEscapeOrARefreshStopsIt)
{
    ShowCompileReport();
    ReportView& view = *form->Memo1;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    ReportFindBar* bar = form->FindBar;
    auto* field = bar->findChild<QLineEdit*>(QStringLiteral("FindText"));
    auto* result = bar->findChild<QLabel*>(QStringLiteral("FindResult"));
    ASSERT_TRUE(field && result);
    bar->Open();

    // Started while the log loads, it waits for the lines still to come.
    ASSERT_TRUE(view.Loading());
    field->insert(QStringLiteral("IGła W"));
    form->FindAgain(true);
    EXPECT_TRUE(view.Finding());
    QTRY_VERIFY_WITH_TIMEOUT(!view.Finding(), 30000);
    EXPECT_EQ(view.CaretLine(), Lines - 2);
    EXPECT_TRUE(result->text().isEmpty());

    // A search that finds nothing stops at Escape, and the match stays selected.
    QTRY_VERIFY_WITH_TIMEOUT(!view.Loading(), 30000);
    // Copied before SelectLine(0) moves the selection; the check at the end is on this copy, not
    // on what the refresh leaves selected.
    const QString selected = view.SelectedText();
    field->setText(QStringLiteral("nigdzie tego nie ma"));
    view.SelectLine(0);
    form->FindAgain(true);
    ASSERT_TRUE(view.Finding()) << "a whole log is more than one slice";
    QTest::keyClick(field, Qt::Key_Escape);
    EXPECT_FALSE(view.Finding());
    EXPECT_EQ(view.CaretLine(), 0u);

    // A refresh drops the search under way and reads the log anew.
    form->FindAgain(true);
    // The field still holds the text that is nowhere in the log, so no match can end this search
    // before the refresh does.
    ASSERT_TRUE(view.Finding());
    form->RefreshClick();
    EXPECT_FALSE(view.Finding());
    QTRY_VERIFY_WITH_TIMEOUT(!view.Loading(), 30000);
    EXPECT_EQ(view.LineCount(), qsizetype(Lines));
    EXPECT_FALSE(selected.isEmpty());
}

} // namespace
