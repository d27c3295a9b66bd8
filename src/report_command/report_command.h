#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace report {
class ReportLoad;
class ReportText;
} // namespace report
namespace toolkit {
class FileDialog;
}

namespace report_window {

// Where the outer frame goes at the first showing, and its size.
inline constexpr int FirstLeft = 140;
inline constexpr int FirstTop = 8;
inline constexpr int FirstWidth = 709;
inline constexpr int FirstHeight = 615;

} // namespace report_window

// What the report command needs of a report window; each front end's window
// implements it and decides nothing of its own.
class ReportCommandWindow {
public:
    // The caption; a report's name in it keeps its bytes.
    virtual void SetCaption(const std::string& caption) = 0;
    // Replaces the text shown with the one the load reads; the window reads
    // the rest between its events.
    virtual void ShowText(std::unique_ptr<report::ReportLoad> load) = 0;
    // The text shown, as far as it is read.
    virtual const report::ReportText& ShownText() const = 0;
    // Runs attempt as more lines are found until it says it is done (true);
    // at once for a whole text, and a last time when the load ends.
    virtual void WhenIndexed(std::function<bool()> attempt) = 0;
    // Selects the whole line and scrolls it into view.
    virtual void SelectLine(std::size_t line) = 0;
    // Visible, restored when minimised, in front of the other windows.
    virtual void ShowInFront() = 0;

protected:
    ~ReportCommandWindow() = default;
};

// The window the report commands act on; the front end names it once it is
// made, and may name another for a while (nullptr: none).
void UseReportWindow(ReportCommandWindow* window);
ReportCommandWindow* ReportWindowInUse();

// The report name last passed to LoadReport: a bare name in WorkDir, or a
// chosen file with its folder.
extern std::string LastReportName;

// The file a report name stands for: a bare name (the compile log's) is in
// the working folder, a name with its folder is that file.
std::string ReportPath(const std::string& name);

// Loads the report name into the report window without showing it; a missing
// file is reported in a warning box, and false returned. A file that does not
// open raises toolkit::FileOpenError, with the caption already naming it.
bool LoadReport(const std::string& name);
// "Kompletny raport kompilacji": shows the report window, then the compile
// log, with the line that the last compile's box showed selected.
void ShowCompileReport();
// "Odświerz zawartość": the report last loaded, read again.
void RefreshReport();
// "Czytaj nowy": lets the user choose a report and loads it; nothing on a cancel.
void ReadOtherReport(toolkit::FileDialog& openDialog);
