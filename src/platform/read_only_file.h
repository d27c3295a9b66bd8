#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// A regular file opened for reading while others may read it but not write
// it, where the system can keep them from it (Windows); a file still being
// written then does not open. Anything else with a name (a FIFO, a device, a
// folder, a link to one) is refused at once, never waited on. What is read
// stops at the size the file had when it opened, so a file that keeps growing
// is read to that point only. Read failures raise InOutError.
class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // False when it does not open or is no regular file; LastOsErrorCode()
    // then tells why.
    bool Open(const std::string& path);
    bool IsOpen() const { return fd_ >= 0; }
    void Close();
    // The size when it opened: the most that Read gives in all.
    std::uint64_t Size() const { return size_; }
    // Up to size bytes; 0 at the end.
    std::size_t Read(char* into, std::size_t size);

private:
    int fd_ = -1;
    std::uint64_t size_ = 0;
    std::uint64_t left_ = 0;
};

} // namespace platform
