/*
 * Tells whether a line of the log is a message, and of which kind. KindOfLine drops the number
 * prefix if there is one, looks for a kind word at the start, and then after each ") " whose
 * parentheses hold a position. Matching is case-sensitive and includes the colon.
 */
#include "report/message_line.h"

#include <array>

namespace report {

namespace {

struct KindName {
    std::string_view word;
    MessageKind kind;
};

constexpr std::array<KindName, 5> KindNames{{
    {"Fatal:", MessageKind::Fatal},
    {"Error:", MessageKind::Error},
    {"Warning:", MessageKind::Warning},
    {"Note:", MessageKind::Note},
    {"Hint:", MessageKind::Hint},
}};

// The length of the verbose log's message-number prefix: eight hexadecimal digits and a colon.
constexpr std::size_t NumberPrefixLength = 9;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

MessageKind KindAtStart(std::string_view text)
{
    for (const KindName& name : KindNames) {
        if (text.starts_with(name.word))
            return name.kind;
    }
    return MessageKind::None;
}

std::size_t DigitsBefore(std::string_view text, std::size_t end)
{
    std::size_t start = end;
    while (start > 0 && IsDigit(text[start - 1]))
        --start;
    return end - start;
}

// True when "(row)" or "(row,col)" ends just before closeAt, after a name of one character or more.
bool PositionGroupEndsAt(std::string_view text, std::size_t closeAt)
{
    // In "a(12,5)" closeAt is 6: the digit 5 moves at to 5, the comma to 4 and the digits 12 to 2,
    // with the opening parenthesis just before.
    std::size_t at = closeAt;
    std::size_t digits = DigitsBefore(text, at);
    if (digits == 0)
        return false;
    at -= digits;
    if (at > 0 && text[at - 1] == ',') {
        --at;
        digits = DigitsBefore(text, at);
        if (digits == 0)
            return false;
        at -= digits;
    }
    return at >= 2 && text[at - 1] == '(';
}

} // namespace

MessageKind KindOfLine(std::string_view line)
{
    // Strictly longer, so that something is left after the prefix; one character that is not
    // hexadecimal leaves the line whole.
    if (line.size() > NumberPrefixLength && line[NumberPrefixLength - 1] == ':') {
        bool number = true;
        for (std::size_t i = 0; i + 1 < NumberPrefixLength && number; ++i)
            number = IsHexDigit(line[i]);
        if (number)
            line.remove_prefix(NumberPrefixLength);
    }
    if (const MessageKind kind = KindAtStart(line); kind != MessageKind::None)
        return kind;
    // The search goes on after a ") " that does not fit, since a file name may hold one too: "a
    // (b) c.pas(3) Note: x" matches at the second.
    for (std::size_t close = line.find(") "); close != std::string_view::npos; close = line.find(") ", close + 1)) {
        const MessageKind kind = KindAtStart(line.substr(close + 2));
        if (kind != MessageKind::None && PositionGroupEndsAt(line, close))
            return kind;
    }
    return MessageKind::None;
}

} // namespace report
