/*
 * Sets up the caller's open dialog for report files and cuts the chosen path down to its name, so
 * a folder the user moved to is not returned.
 */
#include "commands/report_choice.h"

#include "globals/GlobalVar.h"
#include "platform/paths.h"
#include "toolkit/file_dialog.h"

namespace {

const char* const ReportFilter = "Pliki raportów (*.txt)|*.TXT|Pliki raportów (*.log)|*.LOG|"
                                 "Pliki raportów (*.rpt)|*.RPT|Inne pliki (*.*)|*.*";

} // namespace

std::string ChooseReportName(toolkit::FileDialog& openDialog)
{
    openDialog.Setup("Czytaj plik raportu", ReportFilter, "*.txt", WorkDir);
    if (!openDialog.Execute())
        return {};
    return platform::FileNamePart(openDialog.FileName());
}
