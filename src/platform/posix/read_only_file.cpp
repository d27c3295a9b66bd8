#include "platform/read_only_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/errors.h"

namespace platform {

ReadOnlyFile::~ReadOnlyFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// POSIX has no sharing modes: the compile command reads the log only once the
// compiler has ended.
bool ReadOnlyFile::Open(const std::string& path)
{
    fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY);
    return fd_ >= 0;
}

std::uint64_t ReadOnlyFile::Size() const
{
    struct stat info {};
    return fd_ >= 0 && ::fstat(fd_, &info) == 0 && S_ISREG(info.st_mode) ? std::uint64_t(info.st_size) : 0;
}

std::size_t ReadOnlyFile::Read(char* into, std::size_t size)
{
    for (;;) {
        const ssize_t got = ::read(fd_, into, size);
        if (got >= 0)
            return std::size_t(got);
        if (errno != EINTR)
            throw InOutError(InOutCodeFromSystem(errno));
    }
}

} // namespace platform
