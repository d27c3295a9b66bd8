#include <filesystem>
#include <string>

#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QAbstractButton>
#include <QMessageBox>
#include <QLineEdit>
#include <QStringList>
#include <gtest/gtest.h>

#include "commands/source_files.h"
#include "commands/tool_location.h"
#include "globals/GlobalVar.h"
#include "support/fresh_globals.h"
#include "support/qt/modal_answer.h"
#include "support/temp_folder.h"
#include "toolkit/file_dialog.h"

namespace {

// The file names the dialog lists, once its folder has been read.
QStringList ListedFiles(QFileDialog* dialog, int expected)
{
    // Found by the object name Qt gives the list in its own dialog. Without such a view the result
    // is an empty list.
    auto* view = dialog->findChild<QAbstractItemView*>(QStringLiteral("listView"));
    QStringList names;
    if (!view)
        return names;
    QElapsedTimer waited;
    waited.start();
    // Qt reads the folder in the background, so events must be processed before the names turn up.
    // The list is rebuilt on each pass; after three seconds the names found so far are returned
    // and the caller's comparison shows what is missing.
    while (waited.elapsed() < 3000) {
        QApplication::processEvents();
        names.clear();
        const QAbstractItemModel* model = view->model();
        for (int row = 0; row < model->rowCount(view->rootIndex()); ++row)
            names << model->index(row, 0, view->rootIndex()).data().toString();
        if (names.size() >= expected)
            break;
    }
    // The order is by character code, capitals first: "Stary.PAS" comes before "nowy.pas".
    names.sort();
    return names;
}

// Answers the dialog as a user does: the name typed into its name box, then OK.
void TypeNameAndAccept(QFileDialog* dialog, const QString& name)
{
    auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(nameBox, nullptr);
    nameBox->setText(name);
    // accept() is protected in QFileDialog but public in QDialog. It is virtual, so the file
    // dialog's own version still runs.
    static_cast<QDialog*>(dialog)->accept();
}

class SourceDialogsOnQt : public FreshWorkFolder {
protected:
    void SetUp() override
    {
        FreshWorkFolder::SetUp();
        work.Write("Stary.PAS", "program Stary; begin end.");
        work.Write("nowy.pas", "program nowy; begin end.");
        work.Write("notatki.txt", "");
    }
};

TEST_F(SourceDialogsOnQt, ATypedNameBecomesALowerCasePasSourceAndBothCasesAreListed)
{
    toolkit::FileDialog saveDialog{toolkit::FileDialogKind::Save};
    QStringList listed;
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        listed = ListedFiles(dialog, 2);
        TypeNameAndAccept(dialog, QStringLiteral("Start"));
    });
    NewSourceFile(saveDialog);
    EXPECT_EQ(listed, QStringList({QStringLiteral("Stary.PAS"), QStringLiteral("nowy.pas")}));
    EXPECT_EQ(SourceFileName, "Start.pas");
    EXPECT_EQ(work.Read("Start.pas").rfind("program Start;\r\n", 0), 0u);
    EXPECT_FALSE(work.Exists("Start.PAS"));
}

TEST_F(SourceDialogsOnQt, OpenListsBothCasesAndTakesAnUpperCaseSourceAsItIs)
{
    toolkit::FileDialog openDialog{toolkit::FileDialogKind::Open};
    QStringList listed;
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        listed = ListedFiles(dialog, 2);
        TypeNameAndAccept(dialog, QStringLiteral("Stary.PAS"));
        // The question that follows: no editor.
        PressInNextModal(QStringLiteral("Nie"));
    });
    OpenSourceFile(openDialog);
    EXPECT_EQ(listed, QStringList({QStringLiteral("Stary.PAS"), QStringLiteral("nowy.pas")}));
    // The extension stays in capitals, unlike in the test above, where a missing one is added as
    // ".pas".
    EXPECT_EQ(SourceFileName, "Stary.PAS");
}

// A working folder whose name is no valid UTF-8 (a home folder named in an
// older encoding) cannot be shown: the user is told, the dialog shows the
// nearest folder above it, and the new file is made there, where it showed.
TEST_F(SourceDialogsOnQt, AFolderQtCannotNameIsReplacedByOneItCanAndTheUserIsTold)
{
    const std::string unshowable = work.MakeFolder("Programy \xb3\xf3" "d\xbf");
    WorkDir = unshowable;
    toolkit::FileDialog saveDialog{toolkit::FileDialogKind::Save};
    QString boxText, shownFolder;
    AnswerNextModal([&](QWidget* box) {
        auto* message = qobject_cast<QMessageBox*>(box);
        ASSERT_NE(message, nullptr);
        boxText = message->text();
        AnswerNextModal([&](QWidget* modal) {
            auto* dialog = qobject_cast<QFileDialog*>(modal);
            ASSERT_NE(dialog, nullptr);
            shownFolder = dialog->directory().absolutePath();
            TypeNameAndAccept(dialog, QStringLiteral("zadanie1"));
        });
        message->button(QMessageBox::Ok)->click();
    });
    NewSourceFile(saveDialog);
    EXPECT_TRUE(boxText.startsWith(QStringLiteral("Folderu "))) << boxText.toStdString();
    EXPECT_TRUE(boxText.endsWith(QStringLiteral("Okno pokaże folder ") + QString::fromStdString(work.path()) +
                                 QStringLiteral(".")))
        << boxText.toStdString();
    EXPECT_EQ(shownFolder.toStdString() + "/", work.path());
    EXPECT_EQ(WorkDir, work.path());
    EXPECT_EQ(SourceFileName, "zadanie1.pas");
    EXPECT_TRUE(work.Exists("zadanie1.pas"));
    EXPECT_TRUE(std::filesystem::is_empty(unshowable));
}

// The open dialog after a location command starts in the working folder, with
// only the tool's name in its name box, and a name typed there is a source of
// the working folder: the tool's folder becomes nothing of the user's.
TEST_F(SourceDialogsOnQt, AfterALocationCommandTheOpenDialogStartsInTheWorkingFolder)
{
    TempFolder tools;
    const std::string editor = tools.WriteScript("geany", "");
    toolkit::FileDialog openDialog{toolkit::FileDialogKind::Open};
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        TypeNameAndAccept(dialog, QString::fromStdString(editor));
    });
    LocateTool(LocatedTool::Editor, openDialog);
    ASSERT_EQ(EditorPath, editor);

    QString shownFolder, shownName;
    AnswerNextModal([&](QWidget* modal) {
        auto* dialog = qobject_cast<QFileDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        shownFolder = dialog->directory().absolutePath();
        auto* nameBox = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(nameBox, nullptr);
        shownName = nameBox->text();
        TypeNameAndAccept(dialog, QStringLiteral("nowy.pas"));
        PressInNextModal(QStringLiteral("Nie"));
    });
    OpenSourceFile(openDialog);
    EXPECT_EQ(shownFolder.toStdString() + "/", work.path());
    EXPECT_EQ(shownName, QStringLiteral("geany"));
    EXPECT_EQ(WorkDir, work.path());
    EXPECT_EQ(SourceFileName, "nowy.pas");
}

} // namespace
