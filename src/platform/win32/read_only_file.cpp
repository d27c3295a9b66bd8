/*
 * Reads a disk file front to back, up to the length it had when it was opened. Open fixes that
 * length, Read counts down what is left of it and Close resets both, so an object can be opened
 * again for another file. Failing to open is reported by false, failing to read by InOutError.
 */
#include "platform/read_only_file.h"

#include <algorithm>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include "platform/errors.h"
#include "platform/win32/wide_text.h"

namespace platform {

namespace {

// The most one _read takes.
constexpr std::size_t LargestRead = 0x40000000;

} // namespace

ReadOnlyFile::~ReadOnlyFile() { Close(); }

void ReadOnlyFile::Close()
{
    if (fd_ >= 0)
        _close(fd_);
    fd_ = -1;
    size_ = left_ = 0;
}

bool ReadOnlyFile::Open(const std::string& path)
{
    Close();
    int fd = -1;
    if (_wsopen_s(&fd, WideFromUtf8(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYWR, _S_IREAD) != 0)
        return false;
    // Devices (CON, NUL, COM1) and pipes open like files here; only a file on
    // a disk has an end.
    const __int64 size = _filelengthi64(fd);
    if (GetFileType(reinterpret_cast<HANDLE>(_get_osfhandle(fd))) != FILE_TYPE_DISK || size < 0) {
        _close(fd);
        // Set after _close, which could itself change the last error that a caller looks up on
        // false.
        SetLastError(ERROR_INVALID_PARAMETER);
        return false;
    }
    fd_ = fd;
    size_ = left_ = std::uint64_t(size);
    return true;
}

std::size_t ReadOnlyFile::Read(char* into, std::size_t size)
{
    if (fd_ < 0)
        throw InOutError(FileNotOpenCode);
    size = std::size_t(std::min<std::uint64_t>({size, left_, LargestRead}));
    if (size == 0)
        return 0;
    const int got = _read(fd_, into, static_cast<unsigned>(size));
    if (got < 0)
        throw InOutError(InOutCodeFromSystem(static_cast<int>(GetLastError())));
    // A read of nothing means the file became shorter; dropping the rest makes later calls return
    // 0 as well.
    left_ = got == 0 ? 0 : left_ - std::uint64_t(got);
    return std::size_t(got);
}

} // namespace platform
