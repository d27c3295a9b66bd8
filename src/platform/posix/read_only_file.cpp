#include "platform/read_only_file.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/errors.h"

namespace platform {

ReadOnlyFile::~ReadOnlyFile() { Close(); }

void ReadOnlyFile::Close()
{
    if (fd_ >= 0)
        ::close(fd_);
    fd_ = -1;
    size_ = left_ = 0;
}

// POSIX has no sharing modes: the compile command reads the log only once the
// compiler has ended. O_NONBLOCK keeps the open of a FIFO from waiting for a
// writer; a regular file reads the same with or without it.
bool ReadOnlyFile::Open(const std::string& path)
{
    Close();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    if (fd < 0)
        return false;
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const int code = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
        ::close(fd);
        errno = code;
        return false;
    }
    fd_ = fd;
    size_ = left_ = std::uint64_t(info.st_size);
    return true;
}

std::size_t ReadOnlyFile::Read(char* into, std::size_t size)
{
    if (fd_ < 0)
        throw InOutError(FileNotOpenCode);
    size = std::size_t(std::min<std::uint64_t>(size, left_));
    if (size == 0)
        return 0;
    for (;;) {
        const ssize_t got = ::read(fd_, into, size);
        if (got >= 0) {
            left_ = got == 0 ? 0 : left_ - std::uint64_t(got);
            return std::size_t(got);
        }
        if (errno != EINTR)
            throw InOutError(InOutCodeFromSystem(errno));
    }
}

} // namespace platform
