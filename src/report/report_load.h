#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "report/report_file.h"
#include "report/report_text.h"

namespace report {

// The most of a report that is read: half the memory the system has free,
// which leaves the rest of the program and the system their share.
std::size_t ReportMemoryBound();

// A report file read into its text and indexed a piece at a time, so that the
// window answers between the pieces. Only the first maxBytes of a larger file
// are read. The text belongs to whoever shows it; the load only fills it.
class ReportLoad {
public:
    // A file that does not open raises toolkit::FileOpenError.
    ReportLoad(const std::string& path, std::size_t maxBytes);

    // An empty text with room for what is read.
    ReportText MakeText() const { return ReportText(ReportText::Expecting{room_}); }
    // Reads or indexes about this many more bytes of the text; true when it is
    // whole. A read failure raises platform::InOutError.
    bool Step(ReportText& text, std::size_t bytes);

    std::uint64_t FileSize() const { return file_.Size(); }
    // True when the file is larger than what is read of it.
    bool Cut() const { return room_ < file_.Size(); }

private:
    ReportFile file_;
    std::size_t room_ = 0;
};

} // namespace report
