#include "commands/source_files.h"

#include "commands/editor_arguments.h"
#include "commands/launcher.h"
#include "commands/program_name.h"
#include "commands/status_bar.h"
#include "globals/GlobalVar.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "platform/text_file.h"
#include "toolkit/file_dialog.h"
#include "toolkit/toolkit.h"

namespace {

using platform::PathStyle;

// File names are case-sensitive on POSIX and editors there know Pascal by
// ".pas", so a new source gets that; the filters also show sources written on
// Windows as ".PAS".
std::string SourcePatterns(PathStyle style) { return style == PathStyle::Windows ? "*.PAS" : "*.pas;*.PAS"; }

// Even the same file chosen again may have changed since the last compile,
// so the place of its error is forgotten.
void UseSourceFile(const std::string& path)
{
    SourceFileName = platform::FileNamePart(path);
    WorkDir = platform::FolderPart(path);
    ShownCompileError = {};
}

// A device's name opens the device, not a file: nothing would be written,
// read or compiled, and nothing would say so.
bool RefusedAsDevice(const std::string& path)
{
    if (!platform::IsDeviceName(path))
        return false;
    toolkit::WarningMessage("Tej nazwy pliku nie można użyć, bo Windows zastrzega ją dla urządzenia: " + path,
                            " Błąd!");
    return true;
}

} // namespace

SourceDialogSettings NewSourceSettings(PathStyle style)
{
    // The default extension goes over as written, wildcard included; the
    // dialog itself knows what to make of it.
    return {"Utwórz nowy plik", "Pliki programów (*.pas)|" + SourcePatterns(style),
            style == PathStyle::Windows ? "*.PAS" : "*.pas"};
}

SourceDialogSettings OpenSourceSettings(PathStyle style)
{
    return {"Czytaj plik programu", "Pliki pascala (*.pas)|" + SourcePatterns(style), "*.pas"};
}

void NewSourceFile(toolkit::FileDialog& saveDialog)
{
    const SourceDialogSettings settings = NewSourceSettings();
    saveDialog.Setup(settings.title, settings.filter, settings.defaultExtension, WorkDir);
    if (!saveDialog.Execute())
        return;
    const std::string path = saveDialog.FileName();
    if (RefusedAsDevice(path))
        return;
    // The skeleton's program line names the file; a line end in the name
    // would break that line in two.
    if (!platform::FileExists(path) && !platform::FitsOnOneLine(platform::FileNamePart(path))) {
        toolkit::WarningMessage("Nazwa pliku nie może zawierać znaku końca wiersza ani Ctrl+Z: " + path, " Błąd!");
        return;
    }
    UseSourceFile(path);
    // The save dialog asks nothing about an existing file: choosing one simply
    // makes it current, untouched.
    if (!platform::FileExists(path))
        CreateSourceTemplate();
    UpdateStatusBar();
}

void CreateSourceTemplate()
{
    if (SourceFileName.empty())
        return;
    // Created exclusively: a file that appeared since the dialog closed is
    // never overwritten.
    const std::string path = WorkDir + SourceFileName;
    platform::TextWriter skeleton;
    if (!skeleton.CreateNew(path)) {
        // Said, so that the editor is not later sent to a file that never was.
        if (!platform::FileExists(path))
            toolkit::WarningMessage("Nie można utworzyć pliku: " + path, " Błąd!");
        return;
    }
    // The first error a pupil meets is to be in the blank left for them, not in
    // the line written for them.
    skeleton.WriteLine("program " + ProgramName(platform::FileNameWithoutExtension(SourceFileName)) + ";");
    skeleton.WriteLine("var  : ;");
    skeleton.WriteLine("begin");
    skeleton.WriteLine("");
    skeleton.WriteLine("end.");
    skeleton.Close();
}

void OpenSourceFile(toolkit::FileDialog& openDialog)
{
    // The file name is left as the shared dialog last held it.
    const SourceDialogSettings settings = OpenSourceSettings();
    openDialog.Setup(settings.title, settings.filter, settings.defaultExtension, WorkDir);
    if (!openDialog.Execute() || RefusedAsDevice(openDialog.FileName()))
        return;
    UseSourceFile(openDialog.FileName());
    UpdateStatusBar();
    if (toolkit::AskYesNo("Uruchomić edytor tekstu?", " Czytanie pliku z dysku"))
        EditSourceFile();
}

void EditSourceFile()
{
    // The editor starts in WorkDir, so the bare name finds the file.
    const std::vector<std::string> arguments =
        EditorArguments(EditorPath, FileArgument(ShownErrorFile()), ShownErrorPlace());
    if (EditorNeedsTerminal(EditorPath))
        LaunchToolInTerminal(EditorPath, arguments);
    else
        LaunchTool(EditorPath, arguments);
}
