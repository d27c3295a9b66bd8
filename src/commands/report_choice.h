#pragma once

#include <string>

namespace toolkit { class FileDialog; }

// Lets the user choose a report to read: the path of the file chosen, or
// empty on a cancel.
std::string ChooseReportFile(toolkit::FileDialog& openDialog);

// The file a report name stands for: a bare name (the compile log's) is in
// the working folder, a name with its folder is that file.
std::string ReportPath(const std::string& name);
