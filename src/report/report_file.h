#pragma once

#include <cstdint>
#include <string>

#include "platform/read_only_file.h"

namespace report {

// A report file opened for reading: it remembers the size it had when it was
// opened and never reads beyond it, so a file that keeps growing is read only
// as far as it was. A file that does not open raises toolkit::FileOpenError; a
// read that fails later, platform::InOutError.
class ReportFile {
public:
    explicit ReportFile(const std::string& path);
    std::string ReadAll();

private:
    platform::ReadOnlyFile file_;
    std::uint64_t size_ = 0;
};

// The whole report file, as far as it was when opened.
std::string ReadReportFile(const std::string& path);

} // namespace report
