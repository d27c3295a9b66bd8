#include "platform/read_only_file.h"

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include "platform/errors.h"

namespace platform {

ReadOnlyFile::~ReadOnlyFile()
{
    if (fd_ >= 0)
        _close(fd_);
}

bool ReadOnlyFile::Open(const std::string& path)
{
    if (_sopen_s(&fd_, path.c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT, _SH_DENYWR, _S_IREAD) != 0)
        fd_ = -1;
    return fd_ >= 0;
}

std::uint64_t ReadOnlyFile::Size() const
{
    const __int64 size = fd_ >= 0 ? _filelengthi64(fd_) : -1;
    return size > 0 ? std::uint64_t(size) : 0;
}

std::size_t ReadOnlyFile::Read(char* into, std::size_t size)
{
    const int got = _read(fd_, into, static_cast<unsigned>(size > 0x40000000 ? 0x40000000 : size));
    if (got < 0)
        throw InOutError(InOutCodeFromSystem(static_cast<int>(GetLastError())));
    return std::size_t(got);
}

} // namespace platform
