#include "commands/report_choice.h"

#include "globals/GlobalVar.h"
#include "platform/paths.h"
#include "toolkit/file_dialog.h"

namespace {

const char* const ReportFilter = "Pliki raportów (*.txt)|*.TXT|Pliki raportów (*.log)|*.LOG|"
                                 "Pliki raportów (*.rpt)|*.RPT|Inne pliki (*.*)|*.*";

} // namespace

std::string ChooseReportFile(toolkit::FileDialog& openDialog)
{
    openDialog.Setup("Czytaj plik raportu", ReportFilter, "*.txt", WorkDir);
    if (!openDialog.Execute())
        return {};
    // The whole path: a file of the same name in the working folder is
    // another file, and the chosen one may be in no other place.
    return openDialog.FileName();
}

std::string ReportPath(const std::string& name)
{
    return platform::FolderPart(name).empty() ? WorkDir + name : name;
}
