#pragma once

#include <cstddef>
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
    std::uint64_t Size() const { return size_; }
    // Up to size bytes more; 0 at the end.
    std::size_t Read(char* into, std::size_t size) { return file_.Read(into, size); }

private:
    platform::ReadOnlyFile file_;
    std::uint64_t size_ = 0;
};

// The whole report file, as far as it was when opened.
std::string ReadReportFile(const std::string& path);

} // namespace report
