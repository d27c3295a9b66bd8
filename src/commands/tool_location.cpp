#include "commands/tool_location.h"

#include "commands/configuration.h"
#include "commands/launcher.h"
#include "commands/status_bar.h"
#include "globals/GlobalVar.h"
#include "globals/config_file.h"
#include "toolkit/file_dialog.h"

namespace {

using platform::PathStyle;

const std::string& DocumentPath(ReferenceDocument document)
{
    switch (document) {
    case ReferenceDocument::Library: return LibraryDocPath;
    case ReferenceDocument::Language: return LanguageDocPath;
    case ReferenceDocument::Compiler: return CompilerDocPath;
    }
    return LibraryDocPath;
}

// Executables on POSIX have no extension, so the Windows "*.EXE" entries
// become "*" there, and the reader entries name the usual Linux readers: web
// browsers first, as the documents there are HTML pages.
std::string EditorFilter(PathStyle style)
{
    return style == PathStyle::Windows ? "Edytory  (*.EXE)|*.EXE" : "Edytory  (*)|*";
}

std::string CompilerFilter(PathStyle style)
{
    return style == PathStyle::Windows ? "Kompilatory  (*.EXE)|*.EXE" : "Kompilatory  (*)|*";
}

std::string ReaderFilter(PathStyle style)
{
    if (style == PathStyle::Windows)
        return "Pdf reader (Acrobat Reader)|AcroRd32.exe|Hlp reader (Windows help)|HH.exe|Inne programy|*.exe";
    return "Przeglądarka WWW (netsurf-gtk, firefox-esr, chromium)|"
           "netsurf-gtk;firefox-esr;firefox;chromium;epiphany-browser;falkon;x-www-browser|"
           "Przeglądarka PDF (evince, okular, atril, xdg-open)|evince;okular;atril;xdg-open|"
           "Przeglądarka CHM (xchm, kchmviewer)|xchm;kchmviewer|"
           "Inne programy (*)|*";
}

const std::string DocumentFilter = "Dokumenty (*.pdf)|*.PDF|Win help (*.hlp)|*.HLP|Inne pliki (*.*)|*.*";

std::string ExecutableExtension(PathStyle style, const std::string& windowsExtension)
{
    return style == PathStyle::Windows ? windowsExtension : "";
}

} // namespace

void OpenReferenceDocument(ReferenceDocument document)
{
    const std::string& path = DocumentPath(document);
    if (path.empty())
        LaunchTool(HelpReaderPath, {});
    else
        LaunchTool(HelpReaderPath, {FileArgument(path)});
}

std::string& LocatedPath(LocatedTool tool)
{
    switch (tool) {
    case LocatedTool::Editor: return EditorPath;
    case LocatedTool::Compiler: return CompilerPath;
    case LocatedTool::HelpReader: return HelpReaderPath;
    case LocatedTool::LibraryDoc: return LibraryDocPath;
    case LocatedTool::LanguageDoc: return LanguageDocPath;
    case LocatedTool::CompilerDoc: return CompilerDocPath;
    }
    return EditorPath;
}

LocationDialogSettings LocationSettings(LocatedTool tool, PathStyle style)
{
    const std::string& path = LocatedPath(tool);
    const std::string name = platform::FileNamePart(path, style);
    const std::string folder = platform::FolderPart(path, style);
    switch (tool) {
    case LocatedTool::Editor:
        return {"Poszukiwanie edytora tekstu", EditorFilter(style), ExecutableExtension(style, ".EXE"), name, folder,
                true};
    case LocatedTool::Compiler:
        return {"Poszukiwanie kompilatora Pascala", CompilerFilter(style), ExecutableExtension(style, ".EXE"), name,
                folder, true};
    case LocatedTool::HelpReader:
        // The name box offers the pattern, not the configured reader; on POSIX
        // a bare "*" there would only puzzle, so it stays empty.
        return {"Program wyswietlający pliki pomocy", ReaderFilter(style), ExecutableExtension(style, ".exe"),
                style == PathStyle::Windows ? "*.exe" : "", folder, false};
    case LocatedTool::LibraryDoc:
        return {"Poszukiwanie opisu bibliotek Pascala", DocumentFilter, ".pdf", name, folder, false};
    case LocatedTool::LanguageDoc:
        return {"Poszukiwanie opisu języka Pascal", DocumentFilter, ".pdf", name, folder, false};
    case LocatedTool::CompilerDoc:
        return {"Poszukiwanie opisu kompilatora", DocumentFilter, ".pdf", name, folder, false};
    }
    return {};
}

void LocateTool(LocatedTool tool, toolkit::FileDialog& openDialog)
{
    const LocationDialogSettings settings = LocationSettings(tool);
    openDialog.Setup(settings.title, settings.filter, settings.defaultExtension, settings.initialFolder);
    // Kept by the dialog even when cancelled: the next user of the shared
    // dialog starts with this name.
    openDialog.SetFileName(settings.initialFileName);
    // Whatever is chosen is taken as it is, the tool's own start tells,
    // unless the configuration file could not hold it.
    if (openDialog.Execute()) {
        if (FitsInConfig(openDialog.FileName()))
            LocatedPath(tool) = openDialog.FileName();
        else
            ReportUnstorablePath(openDialog.FileName());
    }
    if (settings.refreshesStatusBar)
        UpdateStatusBar();
}
