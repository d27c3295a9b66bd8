/*
 * Compiles short Pascal programs with fpc and checks the report window that opens on the resulting
 * log. A test writes Start.pas into the work folder, runs CompileSourceFile and then
 * ShowCompileReport, and reads the view once LoadedWithin reports the log as loaded. The
 * expectations come from the log lines themselves, so the view's selection, caret, scroll position
 * and rows are compared with each other and with the compiler's messages.
 */
#include <regex>
#include <string>
#include <vector>

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>

#include "commands/compile.h"
#include "e2e/fpc_work_folder.h"
#include "globals/GlobalVar.h"
#include "platform/system.h"
#include "support/qt/report_loaded.h"
#include "support/qt/scoped_report_window.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "windows/qt/Raport_Unit.h"
#include "windows/qt/report_view.h"
#include "support/qt/report_lines.h"

namespace {

class ReportAfterCompile : public FpcWorkFolder {
protected:
    void SetUp() override
    {
        FpcWorkFolder::SetUp();
        // A skip raised in the base SetUp ends just that function, so control comes back here and
        // the skip has to be asked for.
        if (IsSkipped())
            return;
        SourceFileName = "Start.pas";
    }

    ScopedReportWindow form;
};

TEST_F(ReportAfterCompile, OpensAtTheLineTheBoxShowedWithThatLineSelected)
{
    // The verbose log holds hundreds of lines before the error, so it is far below the first screen.
    struct Case {
        std::string name, source, selected;
    };
    // An empty selected stands for a compile without an error to point at; the view must then open
    // at the top with nothing selected.
    const std::vector<Case> cases{
        {"skeleton of a new file", "program Start;\r\nvar  : ;\r\nbegin\r\n\r\nend.\r\n",
         "Start.pas(2,6) Fatal: Syntax error, \"identifier\" expected but \":\" found"},
        {"undeclared identifier before its fatal summary", "program Start;\r\nbegin\r\n  x := 1;\r\nend.\r\n",
         "Start.pas(3,3) Error: Identifier not found \"x\""},
        {"good program", "program Start;\r\nbegin\r\n  writeln('Witaj');\r\nend.\r\n", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedToolkit ui;
        work.Write("Start.pas", c.source);
        CompileSourceFile();
        ShowCompileReport();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
        ReportView& view = *form->Memo1;
        ASSERT_TRUE(LoadedWithin(view, 30000));
        ASSERT_GT(view.LineCount(), 100) << "a real verbose log";
        // The comparison below drops everything up to the first colon. With a prefix of eight hex
        // digits and a colon, find gives 8 and the text from index 9 is compared.
        const std::string selected = view.SelectedText().toStdString();
        QScrollBar* vertical = view.verticalScrollBar();
        if (c.selected.empty()) {
            EXPECT_EQ(selected, "");
            EXPECT_EQ(vertical->value(), 0);
            continue;
        }
        // The whole line as the log has it, its message number included.
        EXPECT_EQ(selected.substr(selected.find(':') + 1), c.selected);
        EXPECT_EQ(selected, LineAt(view, qsizetype(view.CaretLine())).toStdString());
        // The scroll bar counts rows, so the caret's line is first turned into its row. At a value
        // of 300 with a page step of 25 the row has to be one of 300 to 324.
        const auto row = int(view.Rows().RowOf(view.CaretLine()));
        EXPECT_GT(vertical->value(), 0);
        EXPECT_GE(row, vertical->value());
        EXPECT_LT(row, vertical->value() + vertical->pageStep());
        // Hidden so that the next case waits for a new showing; a window still exposed would end
        // that wait at once.
        form->hide();
    }
}

TEST_F(ReportAfterCompile, OnlyMessagesShowsTheCompilersMessageLinesUnderTheirLineNumbers)
{
    ScriptedToolkit ui;
    work.Write("Start.pas", "program Start;\r\nvar a: integer;\r\n    s: string;\r\nbegin\r\n  writeln(a);\r\n"
                            "  writeln(s);\r\n  x := 1;\r\nend.\r\n");
    CompileSourceFile();
    ShowCompileReport();
    ReportView& view = *form->Memo1;
    ASSERT_TRUE(LoadedWithin(view, 30000));
    // The message lines as a pattern of the compiler's forms finds them.
    const std::regex message(R"(^([0-9A-F]{8}:)?(.+\(\d+(,\d+)?\) )?(Fatal|Error|Warning|Note|Hint): .*)");
    std::vector<std::size_t> expected;
    std::string expectedText;
    for (qsizetype line = 0; line < view.LineCount(); ++line) {
        const std::string text = LineAt(view, line).toStdString();
        if (std::regex_match(text, message)) {
            expected.push_back(std::size_t(line));
            expectedText += (expectedText.empty() ? "" : "\n") + text;
        }
    }
    ASSERT_GE(expected.size(), 4u) << "two warnings, the error and its fatal lines";
    const std::string selectedBefore = view.SelectedText().toStdString();
    ASSERT_NE(selectedBefore.find("Error: Identifier not found"), std::string::npos);

    QAction* only = view.findChild<QAction*>(QStringLiteral("MessagesOnly"));
    ASSERT_NE(only, nullptr);
    only->trigger();
    EXPECT_TRUE(view.MessagesOnly());
    ASSERT_EQ(view.Rows().RowCount(), expected.size());
    for (std::size_t row = 0; row < expected.size(); ++row)
        EXPECT_EQ(view.Rows().RowAt(row).line, expected[row]) << "the row keeps its line's number";
    EXPECT_EQ(view.SelectedText().toStdString(), selectedBefore) << "the error line stays selected";
    // With the filter on, selecting all takes just the rows on show, joined by a newline with none
    // after the last.
    view.SelectAll();
    EXPECT_EQ(view.SelectedText().toStdString(), expectedText);

    // The same action switches the filter off again, after which rows and log lines are equal in
    // number.
    only->trigger();
    EXPECT_FALSE(view.MessagesOnly());
    EXPECT_EQ(qsizetype(view.Rows().RowCount()), view.LineCount());
}

} // namespace
