#pragma once

#include <stdexcept>
#include <string>

namespace platform {

// The runtime's input/output error: raised when a read, write or close fails
// after the file was opened. The codes are the Windows ones on every platform.
class InOutError : public std::runtime_error {
public:
    explicit InOutError(int code);
    int code() const { return code_; }

private:
    int code_;
};

// The operating system refused to start a program.
class OsError : public std::runtime_error {
public:
    // insert: what the system's text names with its %1, the program's path.
    explicit OsError(int code, const std::string& insert = {});
    int code() const { return code_; }

private:
    int code_;
};

// The runtime's code for a file used when it is not open.
inline constexpr int FileNotOpenCode = 103;

// "File not found", "Disk full", ... or "I/O error %d".
std::string InOutErrorMessage(int code);
// "System Error.  Code: %d.\r\n%s", or "A call to an OS function failed" for 0.
std::string OsErrorMessage(int code, const std::string& insert = {});

// The calling thread's last error code (errno, GetLastError) and its system text,
// its %1 filled with insert.
int LastOsErrorCode();
std::string SystemErrorText(int code, const std::string& insert = {});
// A system text's inserts as Windows writes them (%1 to %99, with an optional
// !format!): %1 becomes insert; the others, and %1 when insert is empty, are
// cut out with the blank before them. "%%" is a percent sign.
std::string FillSystemInserts(const std::string& text, const std::string& insert);
// A native error code (errno, GetLastError) mapped onto the runtime's I/O codes.
int InOutCodeFromSystem(int code);
// True when a native error code says writing there is not allowed: no rights,
// or a read-only medium.
bool IsWriteRefused(int code);

} // namespace platform
