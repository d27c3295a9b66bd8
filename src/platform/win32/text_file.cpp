/*
 * Writes buffered text to a file through a C runtime descriptor, without newline translation.
 * Flush hands the buffer to the system; Close does so too, then forces the data to disk and closes
 * the file, and both raise InOutError on failure. A failed Flush closes the file and sets fd_ to
 * -1, the mark of no open file.
 */
#include "platform/text_file.h"

#include <cerrno>

#include <fcntl.h>
#include <io.h>
#include <share.h>
#include <sys/stat.h>
#include <windows.h>

#include "platform/errors.h"
#include "platform/win32/wide_text.h"

namespace platform {

namespace {

// A short write without a system error is how a full disk shows itself.
int LastWriteError() { return errno == ENOSPC ? ERROR_DISK_FULL : static_cast<int>(GetLastError()); }

} // namespace

TextWriter::~TextWriter()
{
    if (fd_ < 0)
        return;
    // A destructor must not throw, so a failure is lost here; a caller that has to know of it
    // calls Close first.
    try {
        Flush();
    } catch (const InOutError&) {
        return;
    }
    _close(fd_);
}

bool TextWriter::Create(const std::string& path) { return OpenWith(path, false); }

bool TextWriter::CreateNew(const std::string& path) { return OpenWith(path, true); }

bool TextWriter::OpenWith(const std::string& path, bool exclusive)
{
    if (fd_ >= 0)
        _close(fd_);
    buffer_.clear();
    const int flags = _O_WRONLY | _O_CREAT | _O_BINARY | _O_NOINHERIT | (exclusive ? _O_EXCL : _O_TRUNC);
    if (_wsopen_s(&fd_, WideFromUtf8(path).c_str(), flags, _SH_DENYWR, _S_IREAD | _S_IWRITE) != 0)
        fd_ = -1;
    return fd_ >= 0;
}

void TextWriter::Flush()
{
    std::size_t done = 0;
    while (done < buffer_.size()) {
        const int written = _write(fd_, buffer_.data() + done, static_cast<unsigned>(buffer_.size() - done));
        if (written <= 0) {
            const int code = written < 0 ? LastWriteError() : ERROR_DISK_FULL;
            _close(fd_);
            fd_ = -1;
            buffer_.clear();
            throw InOutError(InOutCodeFromSystem(code));
        }
        // _write may take only part of the buffer, so the next round goes on from there.
        done += static_cast<std::size_t>(written);
    }
    buffer_.clear();
}

void TextWriter::Close()
{
    if (fd_ < 0)
        return;
    Flush();
    int code = 0;
    if (_commit(fd_) != 0)
        code = static_cast<int>(GetLastError());
    const int fd = fd_;
    // Cleared before _close, so that a throw below leaves the destructor nothing to close a second
    // time.
    fd_ = -1;
    if (_close(fd) != 0 && code == 0)
        code = static_cast<int>(GetLastError());
    if (code != 0)
        throw InOutError(InOutCodeFromSystem(code));
}

} // namespace platform
