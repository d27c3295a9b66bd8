#pragma once

#include <string>

#include <QByteArray>

class ReportView;

// The whole file in one piece. A file that does not open raises
// toolkit::FileOpenError; a read that fails later, platform::InOutError.
QByteArray ReadReportFile(const std::string& path);

// Reads the file into the view; on an error the view keeps its text.
void LoadReportFile(ReportView& view, const std::string& path);
