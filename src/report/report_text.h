#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "report/message_line.h"
#include "report/text_decoding.h"

namespace report {

// The bytes of one report with a sparse index of its lines, decoded a line at
// a time. The index costs at most an eighth of a byte per line, so a report of
// any line length takes little more memory than its bytes.
class ReportText {
public:
    // Lines longer than this are kept in a list of their own, and the index
    // marks a line start at least this often, so finding any line reads at
    // most this many bytes.
    static constexpr std::size_t LongLineBytes = 8192;

    ReportText() = default;
    // CR LF, a lone LF and a lone CR each end a line; an end at the very end of
    // the bytes starts no further line. The text is UTF-8 when the bytes are
    // valid UTF-8 (a byte-order mark then belongs to no line), else each line
    // is UTF-8 when valid and in the foreign encoding (ForeignEncoding) when not.
    explicit ReportText(std::string_view bytes);

    // A text filled and indexed a piece at a time, so that a window answers
    // meanwhile: room for up to this many bytes, none of them there yet. Its
    // bytes are written into FreeSpace() and counted by Added(); after
    // EndOfBytes() IndexMore() finds the lines, and everything asked of the
    // text answers for the lines found so far.
    struct Expecting {
        std::size_t bytes;
    };
    explicit ReportText(Expecting room);
    ReportText(ReportText&&) noexcept = default;
    ReportText& operator=(ReportText&&) noexcept = default;

    char* FreeSpace() { return bytes_.get() + size_; }
    std::size_t FreeBytes() const { return room_ - size_; }
    // The next bytes were written into the free space; they are checked as UTF-8 as they come.
    void Added(std::size_t count);
    // No more bytes come: the encoding is decided.
    void EndOfBytes();
    bool HasAllBytes() const { return allBytes_; }
    // Finds the lines in about this many more bytes; true once every line is found.
    bool IndexMore(std::size_t bytes);
    bool Indexed() const { return indexed_; }
    // The bytes of the lines found so far: all of them once indexed.
    std::string_view IndexedBytes() const;

    std::size_t LineCount() const { return indexed_ || lineCount_ == 0 ? lineCount_ : lineCount_ - 1; }
    // The line without its end.
    std::string_view LineBytes(std::size_t line) const;
    // The line after the one of these bytes (as LineBytes gave them), without a
    // walk from the index's nearest mark: for reading lines in order.
    std::string_view NextLineBytes(std::size_t line, std::string_view bytes) const;
    // Where the line starts among the bytes.
    std::size_t LineStart(std::size_t line) const;
    // The line that holds the byte; the end of a line belongs to it.
    std::size_t LineOfByte(std::size_t offset) const;
    // The line decoded.
    std::u16string Line(std::size_t line) const { return Decode(LineBytes(line)); }
    // Bytes of this report (a line or a row of one) decoded in their encoding.
    std::u16string Decode(std::string_view bytes) const;
    // UTF-8 when the whole text is, else the foreign encoding; search by it.
    Encoding TextEncoding() const { return encoding_; }
    // The encoding of a line or a row of one.
    Encoding EncodingOf(std::string_view bytes) const
    {
        return encoding_ == Encoding::Utf8 ? Encoding::Utf8 : LineEncoding(bytes, encoding_);
    }
    // UnitsOf and BytesOfUnits (text_decoding.h) of a line or a row of one.
    std::size_t UnitsOf(std::string_view bytes) const { return report::UnitsOf(EncodingOf(bytes), bytes); }
    std::size_t BytesOfUnits(std::string_view bytes, std::size_t units) const
    {
        return report::BytesOfUnits(EncodingOf(bytes), bytes, units);
    }
    std::string_view Bytes() const { return std::string_view(bytes_.get(), size_); }
    // The byte length of the longest line: an upper bound of its characters.
    std::size_t LongestLineBytes() const { return longestLine_; }

    // The lines longer than LongLineBytes, in order.
    struct LongLine {
        std::size_t line;
        std::size_t start;
        std::size_t length;
    };
    const std::vector<LongLine>& LongLines() const { return longLines_; }

    // The compiler's message lines, found once while indexing.
    MessageKind Kind(std::size_t line) const;
    std::size_t MessageCount() const { return messageCount_; }
    // How many message lines come before the line.
    std::size_t MessagesBefore(std::size_t line) const;
    // The line of the message counted from 0.
    std::size_t MessageLine(std::size_t message) const;
    bool IsMessage(std::size_t line) const;
    static constexpr std::size_t None = std::size_t(-1);
    // The nearest message line after or before the line, or None.
    std::size_t NextMessage(std::size_t line) const;
    std::size_t PreviousMessage(std::size_t line) const;

private:
    static constexpr std::size_t GroupLines = 128;
    using GroupMask = std::array<std::uint64_t, GroupLines / 64>;

    // A line start the index knows: every GroupLines lines, and at least every LongLineBytes bytes.
    struct Checkpoint {
        std::uint64_t line;
        std::uint64_t start;
    };
    // The message lines of one checkpoint's group, for groups that have any.
    struct MessageGroup {
        std::uint64_t checkpoint;
        std::uint64_t messagesBefore;
        GroupMask lines;
    };

    void StartIndex();
    void AddLineStart(std::size_t start);
    void AddEmptyLines(std::size_t at);
    // The first line end at from or after it, or the size.
    std::size_t NextLineEnd(std::size_t from, std::size_t to) const;
    void EndLine(std::size_t start, std::size_t end);
    std::size_t CheckpointOf(std::size_t line) const;
    const MessageGroup* GroupOf(std::size_t checkpoint) const;
    // Where the line after the one starting here starts, and where its text ends.
    std::size_t TextEnd(std::size_t start) const;
    std::size_t NextStart(std::size_t textEnd) const;
    // The entry of a long line, or nullptr.
    const LongLine* FindLongLine(std::size_t line) const;

    // Not set to anything before they are read: room for a large report
    // costs no memory until its bytes come.
    std::unique_ptr<char[]> bytes_;
    std::size_t room_ = 0;
    std::size_t size_ = 0;
    // How far the bytes are whole UTF-8, and whether they still may be.
    std::size_t validUtf8_ = 0;
    bool maybeUtf8_ = true;
    // An empty text has all its bytes, all indexed.
    bool allBytes_ = true;
    // Where indexing goes on: the start of the line it is in, and the next byte to look at.
    std::size_t lineStart_ = 0;
    std::size_t next_ = 0;
    bool started_ = true;
    bool indexed_ = true;
    Encoding encoding_ = Encoding::Utf8;
    std::size_t lineCount_ = 0;
    std::size_t longestLine_ = 0;
    std::size_t messageCount_ = 0;
    std::vector<Checkpoint> checkpoints_;
    std::vector<LongLine> longLines_;
    std::vector<MessageGroup> messages_;
};

} // namespace report
