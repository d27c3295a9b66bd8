#include "toolkit/qt/qt_toolkit.h"

#include <algorithm>
#include <memory>
#include <utility>

#include <QApplication>
#include <QFileDialog>
#include <QFontDialog>
#include <QStyle>
#include <QTimer>

#include "platform/paths.h"
#include "toolkit/file_dialog.h"
#include "toolkit/font_choice.h"
#include "toolkit/qt/busy_box.h"
#include "toolkit/qt/message_boxes.h"
#include "toolkit/qt/owner_window.h"

QString FromBytes(const std::string& bytes) { return QString::fromLocal8Bit(bytes.data(), qsizetype(bytes.size())); }

std::string ToBytes(const QString& text) { return text.toLocal8Bit().toStdString(); }

QFont FontOf(const toolkit::FontChoice& choice)
{
    QFont font(FromBytes(choice.family));
    font.setPointSize(std::max(1, choice.pointSize));
    font.setBold(choice.bold);
    font.setItalic(choice.italic);
    // Without the face's own style name a style the font does not have may be picked.
    if (!choice.styleName.empty())
        font.setStyleName(FromBytes(choice.styleName));
    font.setUnderline(choice.underline);
    font.setStrikeOut(choice.strikeOut);
    font.setStyleHint(choice.fixedPitchOnly ? QFont::TypeWriter : QFont::SansSerif);
    return font;
}

int QtToolkit::MessageBox(const std::string& text, const std::string& caption, int flags)
{
    QWidget* owner = OwnerWindow();
    std::unique_ptr<ProgramMessageBox> box = readyBoxes_.Take(flags, owner);
    if (!box) {
        box = std::make_unique<ProgramMessageBox>(owner);
        SetUpBoxKind(*box, flags);
    }
    const QString shownText = FromBytes(text);
    HoldTextSelectionUntilPainted(*box, shownText);
    SetUpBoxTexts(*box, shownText, FromBytes(caption));
    const int pressed = box->exec();
    if (!toolkit::IsQuestion(flags))
        return toolkit::ResultOk;
    return pressed == QMessageBox::Yes ? toolkit::ResultYes : toolkit::ResultNo;
}

void QtToolkit::PrepareBoxes()
{
    // The icons the boxes show are looked up (and kept by the style), and the
    // faces of their texts and buttons matched, so that the first box of each
    // kind costs what the next one does. Laying out whole boxes at start-up
    // would add half a megabyte for a millisecond; they are readied during a
    // wait instead.
    QStyle* style = QApplication::style();
    const int boxIconSize = style->pixelMetric(QStyle::PM_MessageBoxIconSize);
    const int buttonIconSize = style->pixelMetric(QStyle::PM_ButtonIconSize);
    const std::pair<QStyle::StandardPixmap, int> icons[] = {
        {QStyle::SP_MessageBoxWarning, boxIconSize}, {QStyle::SP_MessageBoxQuestion, boxIconSize},
        {QStyle::SP_MessageBoxCritical, boxIconSize}, {QStyle::SP_DialogOkButton, buttonIconSize},
        {QStyle::SP_DialogYesButton, buttonIconSize}, {QStyle::SP_DialogNoButton, buttonIconSize}};
    // The first picture an icon gives of a size differs in a few pixels from
    // those it gives after. Asked for twice, every box shows the same ones, and
    // the picture of a box handed to the X server ahead is what the box paints.
    for (const auto& [icon, size] : icons)
        for (int time = 0; time < 2; ++time)
            style->standardIcon(icon).pixmap(size, size);
    PaintBoxLetters();
}

namespace {

// A name that is no valid text in the local encoding (UTF-8) loses bytes on
// its way into Qt, and would then name another folder or file.
bool QtHoldsExactly(const std::string& bytes) { return ToBytes(FromBytes(bytes)) == bytes; }

// The folder itself, or the nearest one above it whose name Qt can hold.
std::string ShowableFolder(std::string folder)
{
    while (!folder.empty() && !QtHoldsExactly(folder)) {
        while (folder.size() > 1 && platform::EndsWithSeparator(folder))
            folder.pop_back();
        folder = platform::FolderPart(folder);
    }
    return folder;
}

} // namespace

bool QtToolkit::RunFileDialog(toolkit::FileDialogKind kind, toolkit::FileDialogState& state)
{
    // A dialog told of a folder it cannot show opens somewhere else without a
    // word, and a new file would be made where the user did not look.
    const std::string folder = ShowableFolder(state.initialFolder);
    if (folder != state.initialFolder)
        MessageBox("Folderu " + state.initialFolder + " nie można pokazać w oknie wyboru pliku, bo jego nazwa nie "
                   "jest zapisana w UTF-8. Okno pokaże folder " + folder + ".",
                   " Błąd!", toolkit::WarningBox);
    CentredOverOwner<QFileDialog> dialog(OwnerWindow(), FromBytes(state.title));
    dialog.setWindowModality(Qt::ApplicationModal);
    const bool save = kind == toolkit::FileDialogKind::Save;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Neither kind asks before overwriting or insists that the file exists.
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    // The descriptions name their patterns already, as the Windows dialogs show them.
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    const QStringList filters = FromBytes(toolkit::QtFilterString(state.filter)).split(QStringLiteral(";;"),
                                                                                      Qt::SkipEmptyParts);
    if (!filters.isEmpty()) {
        dialog.setNameFilters(filters);
        dialog.selectNameFilter(filters.value(std::clamp(state.filterIndex, 1, int(filters.size())) - 1));
    }
    if (!folder.empty())
        dialog.setDirectory(FromBytes(folder));
    // A kept full path would lead the dialog back into such a folder.
    const std::string offered = toolkit::OfferedFileName(state);
    const std::string keptName = QtHoldsExactly(offered) ? offered : platform::FileNamePart(offered);
    if (!keptName.empty() && QtHoldsExactly(keptName))
        dialog.selectFile(FromBytes(keptName));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    state.fileName = toolkit::ApplyDefaultExtension(ToBytes(dialog.selectedFiles().constFirst()),
                                                    state.defaultExtension);
    const QString chosenFilter = dialog.selectedNameFilter();
    for (qsizetype i = 0; i < filters.size(); ++i)
        if (filters[i] == chosenFilter || filters[i].startsWith(chosenFilter + QStringLiteral(" (")))
            state.filterIndex = int(i) + 1;
    return true;
}

bool QtToolkit::RunFontDialog(toolkit::FontChoice& font)
{
    const QFont initial = FontOf(font);
    QFontDialog::FontDialogOptions options;
    if (font.fixedPitchOnly)
        options |= QFontDialog::MonospacedFonts;
    bool confirmed = false;
    const QFont chosen = QFontDialog::getFont(&confirmed, initial, OwnerWindow(), QString(), options);
    if (!confirmed)
        return false;
    font.family = ToBytes(chosen.family());
    font.pointSize = chosen.pointSize() > 0 ? chosen.pointSize() : font.pointSize;
    font.bold = chosen.bold();
    font.italic = chosen.italic();
    font.styleName = ToBytes(chosen.styleName());
    font.underline = chosen.underline();
    font.strikeOut = chosen.strikeOut();
    return true;
}

toolkit::ProcessWaitResult QtToolkit::WaitForProcess(platform::WatchedProcess& process,
                                                     const std::string& sourceName, int limitMs)
{
    CentredOverOwner<BusyBox> box(OwnerWindow(), FromBytes(sourceName));
    // The box that tells how the wait ended is built while the process runs,
    // once its start (which the user waits for too) has had the processor.
    QTimer::singleShot(ReadyBoxesAfterMs, &box, [this, &box] { ReadyNextBox(box); });
    return box.Wait(process, limitMs, BusyBoxDelayMs);
}

void QtToolkit::ReadyNextBox(QObject& wait)
{
    // A step at a time, so that the end of the process is seen between steps.
    if (readyBoxes_.PrepareNext(OwnerWindow()))
        QTimer::singleShot(0, &wait, [this, &wait] { ReadyNextBox(wait); });
}

void QtToolkit::KeepPainted() { QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents); }

