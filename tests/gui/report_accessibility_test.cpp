/*
 * Checks what a screen reader gets from the report's view through Qt's accessibility text
 * interface. A test loads a small report, asks Memo1 for that interface, and compares its offsets,
 * boundaries, caret and selection with the expected text or with the view itself. Offsets count
 * UTF-16 units over the lines shown, joined by single line feeds, whether or not a long line is
 * cut into rows. Changes made on one side are read back on the other, so both must work on one
 * caret and one selection.
 */
#include <string>
#include <vector>

#include <QAccessible>
#include <QTest>
#include <gtest/gtest.h>

#include "globals/GlobalVar.h"
#include "support/fresh_globals.h"
#include "support/qt/scoped_report_window.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "windows/qt/Raport_Unit.h"
#include "windows/qt/report_view.h"

namespace {

class ReportAccessibility : public FreshWorkFolder {
protected:
    // Writes the bytes as a report, loads it and returns the view's text interface, or null when
    // there is none; the tests assert on that before using it. The interface stays Qt's property
    // and is not deleted here.
    QAccessibleTextInterface* Load(const std::string& bytes)
    {
        work.Write("raport.txt", bytes);
        LoadReport("raport.txt");
        QAccessibleInterface* view = QAccessible::queryAccessibleInterface(form->Memo1);
        return view ? view->textInterface() : nullptr;
    }
    QString At(QAccessibleTextInterface* text, int offset, QAccessible::TextBoundaryType boundary)
    {
        // The call wants somewhere to put the bounds; tests that check them call the interface
        // directly.
        int start = 0;
        int end = 0;
        return text->textAtOffset(offset, boundary, &start, &end);
    }

    // Declared before form, so it is built before the window and destroyed after it.
    ScriptedToolkit ui;
    ScopedReportWindow form;
};

TEST_F(ReportAccessibility, TheReportReadsAsAMultiLineReadOnlyText)
{
    // The CRLF has to come out as one line feed, the empty line has to survive, and the final line
    // feed must not add a line.
    QAccessibleTextInterface* text = Load("pierwszy wiersz\r\nZażółć \xF0\x9F\x98\x80 jaźń\n\ntrzeci\n");
    ASSERT_NE(text, nullptr);
    QAccessibleInterface* view = QAccessible::queryAccessibleInterface(form->Memo1);
    EXPECT_EQ(view->role(), QAccessible::EditableText);
    EXPECT_EQ(view->text(QAccessible::Name).toStdString(), "Treść raportu") << "a screen reader names the text";
    EXPECT_TRUE(view->state().readOnly);
    EXPECT_TRUE(view->state().multiLine);
    EXPECT_TRUE(view->state().selectableText);

    const QString whole = QStringLiteral("pierwszy wiersz\nZażółć 😀 jaźń\n\ntrzeci");
    EXPECT_EQ(text->characterCount(), whole.size()) << "UTF-16 units, lines joined by line feeds";
    EXPECT_EQ(text->text(0, text->characterCount()), whole);
    // The end offset is exclusive. The range crosses a line end: "wiersz" at 9 to 14, the line
    // feed at 15, "Zażółć" at 16 to 21, 13 units together.
    EXPECT_EQ(text->text(9, 22), whole.mid(9, 13));
    const int second = int(whole.indexOf(QStringLiteral("Zażółć")));
    struct Case {
        int offset;
        QAccessible::TextBoundaryType boundary;
        QString expected;
    };
    // With second at 16 and 38 units in all, the offsets are 19, 0, 37, 18, 18 and 3. A line's
    // text includes its line feed, which the last line lacks.
    for (const Case& c : std::vector<Case>{
             {second + 3, QAccessible::LineBoundary, QStringLiteral("Zażółć 😀 jaźń\n")},
             {0, QAccessible::LineBoundary, QStringLiteral("pierwszy wiersz\n")},
             {int(whole.size()) - 1, QAccessible::LineBoundary, QStringLiteral("trzeci")},
             {second + 2, QAccessible::WordBoundary, QStringLiteral("Zażółć")},
             {second + 2, QAccessible::CharBoundary, QStringLiteral("ż")},
             {3, QAccessible::NoBoundary, whole},
         }) {
        EXPECT_EQ(At(text, c.offset, c.boundary).toStdString(), c.expected.toStdString()) << c.offset;
    }
    int start = 0;
    int end = 0;
    EXPECT_EQ(text->textAfterOffset(0, QAccessible::LineBoundary, &start, &end).toStdString(),
              "Zażółć 😀 jaźń\n");
    EXPECT_EQ(start, second);
    EXPECT_EQ(text->textBeforeOffset(second, QAccessible::LineBoundary, &start, &end).toStdString(),
              "pierwszy wiersz\n");
    EXPECT_EQ(start, 0);
}

TEST_F(ReportAccessibility, CaretAndSelectionGoBothWays)
{
    // "jeden" takes offsets 0 to 4, "dwa" 6 to 8, and the message line starts at 10.
    QAccessibleTextInterface* text = Load("jeden\ndwa\n10000002:Start.pas(3,3) Error: x\ncztery\n");
    ASSERT_NE(text, nullptr);
    ReportView& view = *form->Memo1;
    EXPECT_EQ(text->selectionCount(), 0);
    EXPECT_EQ(text->cursorPosition(), 0);

    view.SelectLine(2);

    ASSERT_EQ(text->selectionCount(), 1);
    int start = 0;
    int end = 0;
    text->selection(0, &start, &end);
    EXPECT_EQ(text->text(start, end), QStringLiteral("10000002:Start.pas(3,3) Error: x"));
    EXPECT_EQ(text->cursorPosition(), end);

    // Set from the other side: the view selects what was asked.
    text->setSelection(0, 2, 8);
    // Units 2 to 7: "den", the line feed at 5, then "dw".
    EXPECT_EQ(view.SelectedText(), QStringLiteral("den\ndw"));
    text->setCursorPosition(7);
    EXPECT_EQ(text->selectionCount(), 0);
    EXPECT_EQ(view.CaretLine(), 1u);
    text->addSelection(0, 3);
    EXPECT_EQ(view.SelectedText(), QStringLiteral("jed"));
    text->removeSelection(0);
    EXPECT_EQ(text->selectionCount(), 0);

    // What shows is what is read: with only the message lines, only those.
    view.SetMessagesOnly(true);
    EXPECT_EQ(text->text(0, text->characterCount()), QStringLiteral("10000002:Start.pas(3,3) Error: x"));
}

TEST_F(ReportAccessibility, ACutLineReadsAsOneLine)
{
    // Three full rows and ten bytes more, so the line cannot fit in three.
    const std::string longLine(3 * report::ShownRows::RowBytes + 10, 'x');
    QAccessibleTextInterface* text = Load("przed\n" + longLine + "\npo\n");
    ASSERT_NE(text, nullptr);
    // 6 for "przed" and its line feed, 1 for the line feed after the long line, 2 for "po".
    EXPECT_EQ(text->characterCount(), int(6 + longLine.size() + 1 + 2));
    const int middle = 6 + int(report::ShownRows::RowBytes);
    EXPECT_EQ(text->text(middle - 2, middle + 2), QStringLiteral("xxxx")) << "no line feed between the pieces";
    EXPECT_EQ(text->text(0, text->characterCount()).count(QLatin1Char('\n')), 2);
    // A position in any piece maps to the view's caret and back.
    text->setCursorPosition(middle + 5);
    EXPECT_EQ(text->cursorPosition(), middle + 5);
    EXPECT_EQ(form->Memo1->CaretLine(), 1u);
}

} // namespace
