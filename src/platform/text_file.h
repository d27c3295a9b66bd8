#pragma once

#include <cstdint>
#include <limits>
#include <memory>
#include <string>

#include "platform/read_only_file.h"

namespace platform {

// Reads text the way the Pascal runtime does: LF or CR LF ends a line, a lone
// CR is dropped, and byte 26 ends the text. Only a regular file opens, and it
// is read up to the size it had when it opened (ReadOnlyFile). Open() tells
// whether the file opened; later read failures raise InOutError.
class TextReader {
public:
    enum class CtrlZ {
        EndsText,       // byte 26 ends the whole text (configuration files)
        EndsLineText,   // at a line start it ends the text, inside a line only that line (compile log)
    };

    explicit TextReader(CtrlZ ctrlZ = CtrlZ::EndsText);
    ~TextReader();
    TextReader(const TextReader&) = delete;
    TextReader& operator=(const TextReader&) = delete;

    static constexpr std::uint64_t NoSizeLimit = std::numeric_limits<std::uint64_t>::max();

    // False as well for a file larger than sizeLimit, which is then not read.
    bool Open(const std::string& path, std::uint64_t sizeLimit = NoSizeLimit);
    // The next line without its end; false (and an empty line) at the end of the text.
    bool ReadLine(std::string& line) { return ReadLine(line, std::string::npos); }
    // The same, keeping only the first keepBytes of the line: the rest is read
    // past, so that a line of any length costs no more memory than that.
    bool ReadLine(std::string& line, std::size_t keepBytes);
    bool AtEnd();
    void Close();
    bool IsOpen() const { return file_.IsOpen(); }

private:
    // Refills chunk_ when it is used up; false at the end of the file.
    bool Fill();

    CtrlZ ctrlZ_;
    ReadOnlyFile file_;
    bool ended_ = false;
    std::string chunk_;
    std::size_t chunkPos_ = 0;
};

// True when text reads back from a text file as the one line it was written
// as: no LF, no CR, no byte 26.
bool FitsOnOneLine(const std::string& text);

// Writes text with CR LF after every line and no byte-order mark. Open() tells
// whether the file was created; later write or close failures raise InOutError.
class TextWriter {
public:
    TextWriter() = default;
    ~TextWriter();
    TextWriter(const TextWriter&) = delete;
    TextWriter& operator=(const TextWriter&) = delete;

    // Creates or replaces the file.
    bool Create(const std::string& path);
    // Creates the file only when no file of that name exists.
    bool CreateNew(const std::string& path);
    // Creates a file of a new name beside path, for path's next content, so
    // that no other writer ever shares it; returns that name, or empty when no
    // file could be created (the system's error stays the last one).
    std::string CreateTemporaryBeside(const std::string& path);
    void WriteLine(const std::string& line);
    // Flushes to the disk, so that a full disk is reported here and not lost.
    void Close();

private:
    bool OpenWith(const std::string& path, bool exclusive);
    // Writes buffer_ out; a failure closes the file and raises InOutError.
    void Flush();

    int fd_ = -1;
    std::string buffer_;
};

} // namespace platform
