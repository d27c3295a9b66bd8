#include "commands/message_kind.h"

#include <array>
#include <cstdint>
#include <optional>

namespace {

struct KindName {
    std::string_view word;  // with its colon
    MessageKind kind;
    std::uint32_t level;    // the compiler's level bit for the kind
};

// English, and the Polish words in UTF-8 as Durvan's own message file writes
// them. "Błąd:" and "Błąd krytyczny:" differ before either one's colon.
constexpr std::array<KindName, 10> KindNames{{
    {"Fatal:", MessageKind::Fatal, 0x1},
    {"Error:", MessageKind::Error, 0x2},
    {"Warning:", MessageKind::Warning, 0x8},
    {"Note:", MessageKind::Note, 0x10},
    {"Hint:", MessageKind::Hint, 0x20},
    {"B\xC5\x82\xC4\x85" "d krytyczny:", MessageKind::Fatal, 0x1},
    {"B\xC5\x82\xC4\x85" "d:", MessageKind::Error, 0x2},
    {"Ostrze\xC5\xBC" "enie:", MessageKind::Warning, 0x8},
    {"Nota:", MessageKind::Note, 0x10},
    {"Podpowied\xC5\xBA:", MessageKind::Hint, 0x20},
}};

// The length of the verbose log's level prefix: eight hexadecimal digits and a colon.
constexpr std::size_t LevelPrefixLength = 9;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<std::uint32_t> HexDigit(char c)
{
    if (IsDigit(c))
        return static_cast<std::uint32_t>(c - '0');
    if (c >= 'A' && c <= 'F')
        return static_cast<std::uint32_t>(c - 'A' + 10);
    if (c >= 'a' && c <= 'f')
        return static_cast<std::uint32_t>(c - 'a' + 10);
    return std::nullopt;
}

std::optional<std::uint32_t> LevelPrefix(std::string_view line)
{
    if (line.size() <= LevelPrefixLength || line[LevelPrefixLength - 1] != ':')
        return std::nullopt;
    std::uint32_t level = 0;
    for (std::size_t i = 0; i + 1 < LevelPrefixLength; ++i) {
        const std::optional<std::uint32_t> digit = HexDigit(line[i]);
        if (!digit)
            return std::nullopt;
        level = level << 4 | *digit;
    }
    return level;
}

const KindName* KindAtStart(std::string_view text)
{
    for (const KindName& name : KindNames) {
        if (text.starts_with(name.word))
            return &name;
    }
    return nullptr;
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

// The most severe kind among the compiler's level bits; None for its other
// lines (status, options, debugging), whatever they say.
MessageKind KindOfLevel(std::uint32_t level)
{
    for (const KindName& name : KindNames)
        if (level & name.level)
            return name.kind;
    return MessageKind::None;
}

KindWord Found(const KindName* name, std::string_view text)
{
    return {name->kind, text.substr(0, name->word.size() - 1)};
}

} // namespace

KindWord FindKindWord(std::string_view line)
{
    const std::optional<std::uint32_t> level = LevelPrefix(line);
    if (level)
        line.remove_prefix(LevelPrefixLength);
    // With the prefix the level is the kind, and a word of another kind is part of a name.
    const MessageKind kind = level ? KindOfLevel(*level) : MessageKind::None;
    if (level && kind == MessageKind::None)
        return {};
    auto fits = [&](const KindName* name) { return name && (!level || name->kind == kind); };
    if (const KindName* name = KindAtStart(line); fits(name))
        return Found(name, line);
    for (std::size_t close = line.find(") "); close != std::string_view::npos; close = line.find(") ", close + 1)) {
        const std::string_view rest = line.substr(close + 2);
        const KindName* name = KindAtStart(rest);
        if (fits(name) && PositionGroupEndsAt(line, close))
            return Found(name, rest);
    }
    if (!level)
        return {};
    // The compiler cuts a long name and its position short, and the word then
    // follows what is left of the name directly. A line without the word at
    // all was cut off while written.
    KindWord found;
    std::size_t first = std::string_view::npos;
    for (const KindName& name : KindNames) {
        const std::size_t at = name.kind == kind ? line.find(name.word) : std::string_view::npos;
        if (at < first) {
            first = at;
            found = Found(&name, line.substr(at));
        }
    }
    return found;
}
