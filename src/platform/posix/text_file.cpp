/*
 * Gathers text in a buffer and writes it to a POSIX file descriptor. Opening starts with an empty
 * buffer, Flush drains it, and Close flushes, syncs and closes. A negative fd_ means no file is
 * open, which is also how a failed Flush leaves it.
 */
#include "platform/text_file.h"

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

#include "platform/errors.h"

namespace platform {

namespace {

[[noreturn]] void RaiseFromErrno(int code) { throw InOutError(InOutCodeFromSystem(code)); }

} // namespace

TextWriter::~TextWriter()
{
    if (fd_ < 0)
        return;
    try {
        Flush();
    } catch (const InOutError&) {
        return; // Flush closed the file.
    }
    ::close(fd_);
}

bool TextWriter::Create(const std::string& path) { return OpenWith(path, false); }

bool TextWriter::CreateNew(const std::string& path) { return OpenWith(path, true); }

bool TextWriter::OpenWith(const std::string& path, bool exclusive)
{
    if (fd_ >= 0)
        ::close(fd_);
    buffer_.clear();
    const int flags = O_WRONLY | O_CREAT | O_CLOEXEC | O_NOCTTY | (exclusive ? O_EXCL : O_TRUNC);
    fd_ = ::open(path.c_str(), flags, 0666);
    return fd_ >= 0;
}

void TextWriter::Flush()
{
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const ssize_t written = ::write(fd_, buffer_.data() + done, buffer_.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0) {
            // Taken before close can change errno. A write of zero bytes sets none, so it counts
            // as a full disk.
            const int code = written < 0 ? errno : ENOSPC;
            ::close(fd_);
            fd_ = -1;
            buffer_.clear();
            RaiseFromErrno(code);
        }
        // A write may be partial: if 60 of 100 bytes go out, the next round offers the remaining
        // 40.
        done += static_cast<std::size_t>(written);
    }
    buffer_.clear();
}

void TextWriter::Close()
{
    if (fd_ < 0)
        return;
    Flush();
    // Delayed allocation may only fail here, and it must not be lost. Devices
    // and some file systems cannot sync at all; that is no failure.
    int code = 0;
    if (::fsync(fd_) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP)
        code = errno;
    const int fd = fd_;
    // Cleared before anything can raise, so the destructor never closes this descriptor a second
    // time.
    fd_ = -1;
    if (::close(fd) != 0 && code == 0 && errno != EINTR)
        code = errno;
    if (code != 0)
        RaiseFromErrno(code);
}

} // namespace platform
