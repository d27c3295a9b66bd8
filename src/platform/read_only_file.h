#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// A file opened for reading while others may read it but not write it, where
// the system can keep them from it (Windows); a file still being written then
// does not open. Read failures raise InOutError.
class ReadOnlyFile {
public:
    ReadOnlyFile() = default;
    ~ReadOnlyFile();
    ReadOnlyFile(const ReadOnlyFile&) = delete;
    ReadOnlyFile& operator=(const ReadOnlyFile&) = delete;

    // False when it does not open; LastOsErrorCode() then tells why.
    bool Open(const std::string& path);
    // The size now, or 0 when the system does not tell.
    std::uint64_t Size() const;
    // Up to size bytes; 0 at the end.
    std::size_t Read(char* into, std::size_t size);

private:
    int fd_ = -1;
};

} // namespace platform
