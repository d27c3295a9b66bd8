/*
 * Loads a report into a string, up to the size the file had when it was opened.
 */
#include "report/report_file.h"

#include "platform/errors.h"
#include "platform/read_only_file.h"
#include "toolkit/file_open_error.h"

namespace report {

ReportFile::ReportFile(const std::string& path)
{
    if (!file_.Open(path))
        throw toolkit::FileOpenError(path, platform::SystemErrorText(platform::LastOsErrorCode()));
    size_ = file_.Size();
}

// The read position is not reset, so after a complete call another one on the same object returns
// an empty string.
std::string ReportFile::ReadAll()
{
    std::string bytes(std::size_t(size_), '\0');
    std::size_t used = 0;
    // One Read may return less than asked for, so it is repeated until the string is full.
    while (used < bytes.size()) {
        const std::size_t got = file_.Read(bytes.data() + used, bytes.size() - used);
        if (got == 0)
            break;
        used += got;
    }
    // A file that shrank meanwhile ends where its reading did.
    bytes.resize(used);
    return bytes;
}

std::string ReadReportFile(const std::string& path) { return ReportFile(path).ReadAll(); }

} // namespace report
