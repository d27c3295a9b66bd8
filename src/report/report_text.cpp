/*
 * Turns raw bytes into numbered lines without storing a start for each line. Bytes are counted by
 * Added, EndOfBytes fixes the encoding, and IndexMore then walks them, closing a line with EndLine
 * before the next one is opened. Checkpoints, long lines and message groups are appended in rising
 * line order, so lookups find them by binary search and walk the short rest of the way through the
 * bytes. A group's bit mask counts from its checkpoint's line, which ties the two lists together.
 * Line lookups hand out views into the buffer, valid only as long as it lives.
 */
#include "report/report_text.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "report/text_decoding.h"

namespace report {

// Goes through the same steps as a text filled in pieces, in one go, so both kinds end with the
// same index.
ReportText::ReportText(std::string_view bytes) : ReportText(Expecting{bytes.size()})
{
    if (!bytes.empty())
        std::memcpy(FreeSpace(), bytes.data(), bytes.size());
    Added(bytes.size());
    EndOfBytes();
    IndexMore(std::size_t(-1));
}

ReportText::ReportText(Expecting room)
    : bytes_(new char[std::max<std::size_t>(room.bytes, 1)]), room_(room.bytes), allBytes_(false), started_(false),
      indexed_(false)
{
}

void ReportText::Added(std::size_t count)
{
    // The count is capped at the free room, so size_ never passes room_.
    size_ += std::min(count, FreeBytes());
    if (!maybeUtf8_)
        return;
    // The check goes on from the end of the valid part, so bytes already found valid are not
    // checked again by later calls.
    validUtf8_ += ValidUtf8Prefix(std::string_view(bytes_.get() + validUtf8_, size_ - validUtf8_));
    // What is left may be a letter whose last bytes are still to come, which is never more than three.
    maybeUtf8_ = size_ - validUtf8_ <= 3;
}

void ReportText::EndOfBytes()
{
    allBytes_ = true;
    // A letter still unfinished at the end leaves validUtf8_ short of size_, which makes the whole
    // text foreign.
    encoding_ = maybeUtf8_ && validUtf8_ == size_ ? Encoding::Utf8 : ForeignEncoding();
}

std::string_view ReportText::IndexedBytes() const
{
    if (indexed_)
        return Bytes();
    // The last line counted is still open during indexing, so the bytes stop at its start.
    return std::string_view(bytes_.get(), lineCount_ == 0 ? 0 : lineStart_);
}

namespace {

constexpr std::uint64_t EveryByte(unsigned char byte) { return 0x0101010101010101ull * byte; }

// The high bit of each byte of the word that equals the byte, and no other bit.
std::uint64_t BytesEqualTo(std::uint64_t word, unsigned char byte)
{
    constexpr std::uint64_t Low7 = EveryByte(0x7F);
    const std::uint64_t x = word ^ EveryByte(byte);
    // Adding 0x7F to the low seven bits carries into the high bit unless they are zero, and never
    // into the next byte. Looking for 0x0A, a byte 0x0A gives x = 0 and ends as 0x80; a byte 0x0D
    // gives x = 0x07, the sum 0x86, and ends as 0.
    return ~(((x & Low7) + Low7) | x | Low7);
}

} // namespace

void ReportText::StartIndex()
{
    started_ = true;
    const std::size_t from = encoding_ == Encoding::Utf8 ? Utf8MarkLength(Bytes()) : 0;
    // The most checkpoints any text of this size can need; pages never
    // written to take no memory.
    checkpoints_.reserve(size_ / GroupLines + size_ / LongLineBytes + 2);
    // Empty bytes, or nothing but a byte-order mark, give a text of no lines.
    if (from >= size_) {
        indexed_ = true;
        return;
    }
    lineStart_ = next_ = from;
    AddLineStart(from);
}

// The bytes are looked at eight at a time, every line end of a word taken in
// order; a word of eight line feeds at a line start is eight empty lines at
// once, which keeps a log of empty lines as quick to index as any other.
bool ReportText::IndexMore(std::size_t bytes)
{
    if (!allBytes_ || indexed_)
        return indexed_;
    if (!started_) {
        StartIndex();
        if (indexed_)
            return true;
    }
    const char* data = bytes_.get();
    const std::size_t size = size_;
    // Comparing what is left, rather than adding first, keeps a count of size_t(-1) from
    // overflowing.
    const std::size_t stop = size - next_ > bytes ? next_ + bytes : size;
    std::size_t start = lineStart_;
    std::size_t at = next_;
    auto finish = [&] {
        indexed_ = true;
        return true;
    };
    // Where a line ends at a byte; false when that was the last line.
    auto endAt = [&](std::size_t end) {
        EndLine(start, end);
        // A CR LF pair may lie across two words; start is then one past the next word's first
        // byte, and the tests against start skip that line feed.
        start = end + (data[end] == '\r' && end + 1 < size && data[end + 1] == '\n' ? 2 : 1);
        if (start >= size)
            return false;
        AddLineStart(start);
        return true;
    };
    constexpr std::uint64_t LineFeeds = EveryByte('\n');
    while (at + 8 <= size) {
        // The place is saved between words, with the line still open, so the next call goes on as
        // if there had been no break.
        if (at >= stop) {
            lineStart_ = start;
            next_ = at;
            return false;
        }
        std::uint64_t word;
        std::memcpy(&word, data + at, sizeof word);
        // The byte after the word must exist: it starts the eighth new line. Were the word the
        // last of the text, its final line feed would start none.
        if (word == LineFeeds && start == at && at + 8 < size) {
            AddEmptyLines(at);
            start = at += 8;
            continue;
        }
        std::uint64_t ends = BytesEqualTo(word, '\n') | BytesEqualTo(word, '\r');
        if (ends == 0) {
            // A line longer than a word: the library's search finds its end
            // sooner, as far as this call goes.
            const std::size_t limit = std::max(stop, at + 8);
            const std::size_t end = NextLineEnd(at + 8, limit);
            // This comes before the test against limit, because limit may be the size itself, and
            // then the line is over rather than merely the search.
            if (end == size) {
                EndLine(start, size);
                return finish();
            }
            if (end == limit) {
                at = limit;
                continue;
            }
            if (!endAt(end))
                return finish();
            // Words need not be aligned, as memcpy loads them, so the next one begins right at the
            // new line.
            at = start;
            continue;
        }
        bool last = false;
        for (; ends != 0 && !last; ends &= ends - 1) {
            // The lowest set bit belongs to the earliest byte: bit 23 is the high bit of byte 2,
            // and 23 / 8 = 2.
            const std::size_t end = at + std::size_t(std::countr_zero(ends)) / 8;
            // The line feed of a CR LF pair ends no line of its own.
            if (end < start)
                continue;
            last = !endAt(end);
        }
        if (last)
            return finish();
        at += 8;
    }
    // Fewer than eight bytes are left, so they are finished in this call whatever stop says.
    for (; at < size; ++at) {
        if ((data[at] == '\n' || data[at] == '\r') && at >= start && !endAt(at))
            return finish();
    }
    // The last line has no line end of its own.
    EndLine(start, size);
    return finish();
}

std::size_t ReportText::NextLineEnd(std::size_t from, std::size_t to) const
{
    const char* data = bytes_.get();
    const std::size_t size = std::min(to, size_);
    const void* lineFeed = std::memchr(data + from, '\n', size - from);
    const std::size_t end = lineFeed ? std::size_t(static_cast<const char*>(lineFeed) - data) : size;
    // The carriage return is sought only in front of the line feed found, so the nearer of the two
    // wins and no byte beyond it is searched twice.
    const void* carriageReturn = std::memchr(data + from, '\r', end - from);
    return carriageReturn ? std::size_t(static_cast<const char*>(carriageReturn) - data) : end;
}

void ReportText::AddEmptyLines(std::size_t at)
{
    // The empty line that starts at the word's first byte, and seven more; an eighth starts after the word.
    const Checkpoint& point = checkpoints_.back();
    const std::size_t firstNew = lineCount_;
    const std::size_t firstStart = at + 1;
    const std::size_t byLines = std::size_t(point.line) + GroupLines;
    const std::size_t byBytes =
        firstNew + (point.start + LongLineBytes > firstStart ? std::size_t(point.start) + LongLineBytes - firstStart : 0);
    const std::size_t marked = std::min(byLines, byBytes);
    if (marked < firstNew + 8)
        checkpoints_.push_back({marked, firstStart + (marked - firstNew)});
    lineCount_ += 8;
}

void ReportText::AddLineStart(std::size_t start)
{
    const std::size_t line = lineCount_++;
    // The limit by lines keeps a group within its mask's 128 bits. The limit by bytes puts a mark
    // right after a long line, so that a walk inside a group never has to cross one.
    if (checkpoints_.empty() || line - checkpoints_.back().line >= GroupLines ||
        start - checkpoints_.back().start >= LongLineBytes)
        checkpoints_.push_back({line, start});
}

void ReportText::EndLine(std::size_t start, std::size_t end)
{
    // The line that ends is the last one counted, and its group is that of the last checkpoint;
    // both hold only while the next line start has not been added.
    const std::size_t line = lineCount_ - 1;
    const std::size_t length = end - start;
    longestLine_ = std::max(longestLine_, length);
    if (length > LongLineBytes)
        longLines_.push_back({line, start, length});
    if (length == 0 || KindOfLine(std::string_view(bytes_.get() + start, length)) == MessageKind::None)
        return;
    const std::size_t checkpoint = checkpoints_.size() - 1;
    if (messages_.empty() || messages_.back().checkpoint != checkpoint)
        messages_.push_back({checkpoint, messageCount_, {}});
    const std::size_t bit = line - checkpoints_.back().line;
    messages_.back().lines[bit / 64] |= std::uint64_t(1) << (bit % 64);
    ++messageCount_;
}

std::size_t ReportText::CheckpointOf(std::size_t line) const
{
    const auto after = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), line,
                                        [](std::size_t value, const Checkpoint& point) { return value < point.line; });
    return std::size_t(after - checkpoints_.begin()) - 1;
}

const ReportText::MessageGroup* ReportText::GroupOf(std::size_t checkpoint) const
{
    const auto found = std::lower_bound(
        messages_.begin(), messages_.end(), checkpoint,
        [](const MessageGroup& group, std::size_t value) { return group.checkpoint < value; });
    return found != messages_.end() && found->checkpoint == checkpoint ? &*found : nullptr;
}

// Only for lines of LongLineBytes or less, whose end is never further away.
std::size_t ReportText::TextEnd(std::size_t start) const
{
    const char* data = bytes_.get();
    const std::size_t stop = std::min(size_, start + LongLineBytes + 1);
    const void* lineFeed = std::memchr(data + start, '\n', stop - start);
    const std::size_t end = lineFeed ? std::size_t(static_cast<const char*>(lineFeed) - data) : stop;
    const void* carriageReturn = std::memchr(data + start, '\r', end - start);
    return carriageReturn ? std::size_t(static_cast<const char*>(carriageReturn) - data) : end;
}

std::size_t ReportText::NextStart(std::size_t textEnd) const
{
    if (textEnd >= size_)
        return size_;
    const bool pair = bytes_.get()[textEnd] == '\r' && textEnd + 1 < size_ && bytes_.get()[textEnd + 1] == '\n';
    return textEnd + (pair ? 2 : 1);
}

std::size_t ReportText::LineStart(std::size_t line) const
{
    if (line >= lineCount_)
        return size_;
    const Checkpoint& point = checkpoints_[CheckpointOf(line)];
    // Only the last line of a checkpoint's group can be long, so the lines passed here are short.
    std::size_t start = std::size_t(point.start);
    // At most 127 lines are passed, as the next checkpoint comes no later than 128 lines on.
    for (std::size_t passed = std::size_t(point.line); passed < line; ++passed)
        start = NextStart(TextEnd(start));
    return start;
}

const ReportText::LongLine* ReportText::FindLongLine(std::size_t line) const
{
    const auto found = std::lower_bound(longLines_.begin(), longLines_.end(), line,
                                        [](const LongLine& entry, std::size_t value) { return entry.line < value; });
    return found != longLines_.end() && found->line == line ? &*found : nullptr;
}

std::size_t ReportText::LineOfByte(std::size_t offset) const
{
    if (lineCount_ == 0)
        return 0;
    const auto after = std::upper_bound(checkpoints_.begin(), checkpoints_.end(), offset,
                                        [](std::size_t value, const Checkpoint& point) { return value < point.start; });
    // A byte inside the byte-order mark lies before the first checkpoint and counts to the first
    // line.
    const Checkpoint& point = *(after == checkpoints_.begin() ? after : after - 1);
    std::size_t line = std::size_t(point.line);
    std::size_t start = std::size_t(point.start);
    while (line + 1 < lineCount_) {
        const LongLine* isLong = FindLongLine(line);
        // A long line's end comes from its entry, because TextEnd looks no further than a short
        // line can reach.
        const std::size_t next = NextStart(isLong ? start + isLong->length : TextEnd(start));
        if (offset < next)
            break;
        ++line;
        start = next;
    }
    return line;
}

std::string_view ReportText::LineBytes(std::size_t line) const
{
    if (line >= lineCount_)
        return {};
    if (const LongLine* isLong = FindLongLine(line))
        return std::string_view(bytes_.get() + isLong->start, isLong->length);
    const std::size_t start = LineStart(line);
    return std::string_view(bytes_.get() + start, TextEnd(start) - start);
}

std::string_view ReportText::NextLineBytes(std::size_t line, std::string_view bytes) const
{
    if (line + 1 >= lineCount_)
        return {};
    if (const LongLine* isLong = FindLongLine(line + 1))
        return std::string_view(bytes_.get() + isLong->start, isLong->length);
    // The offset comes from the pointer itself, so the bytes must be a view into this text's
    // buffer, even for an empty line; a copy would not do.
    const std::size_t start = NextStart(std::size_t(bytes.data() - bytes_.get()) + bytes.size());
    return std::string_view(bytes_.get() + start, TextEnd(start) - start);
}

std::u16string ReportText::Decode(std::string_view bytes) const
{
    return report::Decode(EncodingOf(bytes), bytes);
}

bool ReportText::IsMessage(std::size_t line) const
{
    if (line >= lineCount_)
        return false;
    const std::size_t checkpoint = CheckpointOf(line);
    const MessageGroup* group = GroupOf(checkpoint);
    const std::size_t bit = line - std::size_t(checkpoints_[checkpoint].line);
    return group && (group->lines[bit / 64] >> (bit % 64) & 1) != 0;
}

MessageKind ReportText::Kind(std::size_t line) const
{
    // The kind is not stored but read again from the line, and the mask spares that reading for
    // the other lines.
    return IsMessage(line) ? KindOfLine(LineBytes(line)) : MessageKind::None;
}

std::size_t ReportText::MessagesBefore(std::size_t line) const
{
    if (line >= lineCount_)
        return messageCount_;
    const std::size_t checkpoint = CheckpointOf(line);
    const auto group = std::lower_bound(
        messages_.begin(), messages_.end(), checkpoint,
        [](const MessageGroup& entry, std::size_t value) { return entry.checkpoint < value; });
    // No group at or after this checkpoint means that no message follows, so the full count comes
    // before the line.
    if (group == messages_.end())
        return messageCount_;
    // The group found lies further on with no message in between, so its own count holds here too.
    if (group->checkpoint != checkpoint)
        return std::size_t(group->messagesBefore);
    std::size_t before = std::size_t(group->messagesBefore);
    const std::size_t bits = line - std::size_t(checkpoints_[checkpoint].line);
    for (std::size_t word = 0; word < group->lines.size(); ++word) {
        const std::size_t inWord = std::min<std::size_t>(64, bits > word * 64 ? bits - word * 64 : 0);
        // A shift by 64 is undefined, hence the full word apart. For bit 72 the first word counts
        // whole and the second through the mask 0xFF, its lowest eight bits.
        const std::uint64_t below = inWord == 64 ? ~std::uint64_t(0) : (std::uint64_t(1) << inWord) - 1;
        before += std::size_t(std::popcount(group->lines[word] & below));
    }
    return before;
}

std::size_t ReportText::MessageLine(std::size_t message) const
{
    if (message >= messageCount_)
        return None;
    const auto after = std::upper_bound(
        messages_.begin(), messages_.end(), message,
        [](std::size_t value, const MessageGroup& entry) { return value < entry.messagesBefore; });
    // The first group has 0 messages before it, so upper_bound never stops at the beginning.
    const MessageGroup& group = *(after - 1);
    std::size_t left = message - std::size_t(group.messagesBefore);
    for (std::size_t word = 0; word < group.lines.size(); ++word) {
        std::uint64_t bits = group.lines[word];
        const auto count = std::size_t(std::popcount(bits));
        if (left >= count) {
            left -= count;
            continue;
        }
        // Clearing the lowest bit passes one message. With left = 3 and two messages in the first
        // word, one is left to pass in the second, and the lowest bit then remaining is the
        // answer.
        for (; left > 0; --left)
            bits &= bits - 1;
        return std::size_t(checkpoints_[std::size_t(group.checkpoint)].line) + word * 64 +
               std::size_t(std::countr_zero(bits));
    }
    return None;
}

std::size_t ReportText::NextMessage(std::size_t line) const
{
    if (line == None)
        return MessageLine(0);
    return MessageLine(MessagesBefore(line + 1));
}

std::size_t ReportText::PreviousMessage(std::size_t line) const
{
    const std::size_t before = MessagesBefore(line);
    return before > 0 ? MessageLine(before - 1) : None;
}

} // namespace report
