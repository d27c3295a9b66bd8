#include "report_command/report_command.h"

#include <cstdint>
#include <optional>
#include <stdexcept>

#include "commands/compile.h"
#include "globals/GlobalVar.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "report/report_load.h"
#include "report/report_text.h"
#include "report/shown_error.h"
#include "texts/window_texts.h"
#include "toolkit/file_dialog.h"
#include "toolkit/toolkit.h"

std::string LastReportName;

namespace {

const char* const ReportFilter = "Pliki raportów (*.txt)|*.TXT|Pliki raportów (*.log)|*.LOG|"
                                 "Pliki raportów (*.rpt)|*.RPT|Inne pliki (*.*)|*.*";
const char* const ReportErrorCaption = " Błąd!";

ReportCommandWindow* windowInUse = nullptr;

ReportCommandWindow& Window()
{
    if (!windowInUse)
        throw std::logic_error("the report window has not been created");
    return *windowInUse;
}

bool LoadReportFrom(const std::string& name, const std::string& path)
{
    LastReportName = name;
    if (!platform::FileExists(path)) {
        toolkit::WarningMessage("Nie można odnaleźć pliku raportu: " + name, ReportErrorCaption);
        return false;
    }
    ReportCommandWindow& window = Window();
    window.SetCaption("Raport: " + platform::FileNamePart(name));
    auto load = std::make_unique<report::ReportLoad>(path, report::ReportMemoryBound());
    const bool cut = load->Cut();
    const std::uint64_t fileSize = load->FileSize();
    window.ShowText(std::move(load));
    if (cut)
        toolkit::WarningMessage(ReportTooLargeText(name, window.ShownText().Bytes().size(), fileSize),
                                ReportErrorCaption);
    return true;
}

// The box's line, unless it was of another log than this working folder's.
report::ShownLogLine LogLineTheBoxShowed()
{
    if (ShownCompileError.source.empty())
        return {};
    return {ShownCompileError.logLine, ShownCompileError.logText};
}

} // namespace

void UseReportWindow(ReportCommandWindow* window) { windowInUse = window; }

ReportCommandWindow* ReportWindowInUse() { return windowInUse; }

std::string ReportPath(const std::string& name)
{
    return platform::FolderPart(name).empty() ? WorkDir + name : name;
}

bool LoadReport(const std::string& name) { return LoadReportFrom(name, ReportPath(name)); }

void ShowCompileReport()
{
    ReportCommandWindow& window = Window();
    // First, so that a missing log's box comes up over the window.
    window.ShowInFront();
    if (!LoadReportFrom(CompileLogName, CompileLogPath()))
        return;
    // Selected as soon as the lines found tell which it is.
    window.WhenIndexed([&window, shown = LogLineTheBoxShowed()] {
        const std::optional<std::size_t> line = report::LineTheBoxShowedSoFar(window.ShownText(), shown);
        if (line && *line != report::ReportText::None)
            window.SelectLine(*line);
        return line.has_value();
    });
}

void RefreshReport() { LoadReport(LastReportName); }

void ReadOtherReport(toolkit::FileDialog& openDialog)
{
    openDialog.Setup("Czytaj plik raportu", ReportFilter, "*.txt", WorkDir);
    if (!openDialog.Execute())
        return;
    // The whole path: a file of the same name in the working folder is
    // another file, and the chosen one may be in no other place.
    if (!openDialog.FileName().empty())
        LoadReport(openDialog.FileName());
}
