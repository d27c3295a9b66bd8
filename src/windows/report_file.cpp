#include "windows/report_file.h"

#include "platform/errors.h"
#include "platform/read_only_file.h"
#include "toolkit/file_open_error.h"
#include "windows/report_view.h"

QByteArray ReadReportFile(const std::string& path)
{
    platform::ReadOnlyFile file;
    if (!file.Open(path))
        throw toolkit::FileOpenError(path, platform::SystemErrorText(platform::LastOsErrorCode()));
    // One byte more than the size, so that the read of a file that did not
    // grow meets its end without growing the buffer.
    const std::uint64_t size = file.Size();
    QByteArray bytes;
    bytes.resize(size > 0 ? qsizetype(size) + 1 : qsizetype(1) << 16);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const std::size_t got = file.Read(bytes.data() + used, std::size_t(bytes.size() - used));
        if (got == 0)
            break;
        used += qsizetype(got);
    }
    bytes.resize(used);
    return bytes;
}

void LoadReportFile(ReportView& view, const std::string& path) { view.setBytes(ReadReportFile(path)); }
