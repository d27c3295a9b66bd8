#pragma once

#include <string>

namespace toolkit { class FileDialog; }

// Lets the user choose a report to read. Reports are read from the working
// folder only, by their bare name: the name chosen, or empty on a cancel.
std::string ChooseReportName(toolkit::FileDialog& openDialog);
