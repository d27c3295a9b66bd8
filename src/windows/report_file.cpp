#include "windows/report_file.h"

#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/errors.h"
#include "toolkit/file_open_error.h"
#include "windows/report_view.h"

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

} // namespace

QByteArray ReadReportFile(const std::string& path)
{
    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file) {
        const int code = platform::LastOsErrorCode();
        throw toolkit::FileOpenError(path, platform::SystemErrorText(code));
    }
    // One byte more than the size, so that the read of a file that did not
    // grow meets its end without growing the buffer.
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    QByteArray bytes;
    bytes.resize(error ? qsizetype(1) << 16 : qsizetype(size) + 1);
    qsizetype used = 0;
    for (;;) {
        if (used == bytes.size())
            bytes.resize(bytes.size() * 2);
        const std::size_t wanted = std::size_t(bytes.size() - used);
        const std::size_t got = std::fread(bytes.data() + used, 1, wanted, file.get());
        used += qsizetype(got);
        if (got < wanted) {
            if (std::ferror(file.get()))
                throw platform::InOutError(platform::InOutCodeFromSystem(platform::LastOsErrorCode()));
            break;
        }
    }
    bytes.resize(used);
    return bytes;
}

void LoadReportFile(ReportView& view, const std::string& path) { view.setBytes(ReadReportFile(path)); }
