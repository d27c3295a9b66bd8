#include "commands/compile_log.h"

#include <charconv>
#include <optional>

#include "commands/message_kind.h"

const std::vector<std::string> CompileMessages = {
    "",
    "Nie można odnaleźć pliku: ",
    "Nie można otworzyć pliku: ",
    "Komunikat kompilatora: ",
    "Błąd",
    "Nie można skompilować: ",
};

namespace {

struct Position {
    std::string_view row, column;  // column empty for "(row)"
};

bool AllDigits(std::string_view text)
{
    if (text.empty())
        return false;
    for (const char c : text)
        if (c < '0' || c > '9')
            return false;
    return true;
}

// The group "(row,col) " or "(row) " that ends exactly where the kind begins.
std::optional<Position> PositionBefore(std::string_view line, std::size_t kindAt)
{
    if (kindAt < 4 || line[kindAt - 1] != ' ' || line[kindAt - 2] != ')')
        return std::nullopt;
    const std::size_t close = kindAt - 2;
    const std::size_t open = line.rfind('(', close);
    if (open == std::string_view::npos)
        return std::nullopt;
    const std::string_view inside = line.substr(open + 1, close - open - 1);
    const std::size_t comma = inside.find(',');
    Position position{inside.substr(0, comma), {}};
    if (comma != std::string_view::npos)
        position.column = inside.substr(comma + 1);
    if (!AllDigits(position.row) || (comma != std::string_view::npos && !AllDigits(position.column)))
        return std::nullopt;
    return position;
}

// Digits checked already; a number beyond int is no position at all.
int PositionNumber(std::string_view digits)
{
    int number = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return error == std::errc() && end == digits.data() + digits.size() ? number : 0;
}

// The name before the position group that ends where the kind begins: the
// line's start up to the group, less a verbose level prefix "NNNNNNNN:".
std::string FileBefore(std::string_view line, std::size_t kindAt)
{
    std::string_view name = line.substr(0, line.rfind('(', kindAt - 2));
    constexpr std::size_t LevelPrefixLength = 9;
    if (name.size() > LevelPrefixLength && name[LevelPrefixLength - 1] == ':' &&
        name.substr(0, LevelPrefixLength - 1).find_first_not_of("0123456789ABCDEFabcdef") == std::string_view::npos)
        name.remove_prefix(LevelPrefixLength);
    return std::string(name);
}

// The text from index on; empty when the line ends sooner.
std::string_view After(std::string_view line, std::size_t index)
{
    return index < line.size() ? line.substr(index) : std::string_view();
}

} // namespace

CutLine CutCompilerLine(std::string_view line, std::string_view kind)
{
    // The kind may also stand in a file name before the position ("Fatal.pas(1,1)
    // Fatal: ..."), so every occurrence is tried for a group in front of it.
    for (std::size_t at = line.find(kind); at != std::string_view::npos; at = line.find(kind, at + 1)) {
        const std::optional<Position> position = PositionBefore(line, at);
        if (!position)
            continue;
        // The kind and the colon after it go; the blank stays, so the box
        // reads "Komunikat:  text" with two blanks.
        const std::string_view rest = After(line, at + kind.size() + 1);
        std::string text = "(wiersz:";
        text += position->row;
        if (!position->column.empty()) {
            text += ",kolumna:";
            text += position->column;
        }
        text += ") Komunikat: ";
        text += rest;
        CutLine cut{OutcomePosition, std::move(text)};
        cut.row = PositionNumber(position->row);
        cut.column = cut.row > 0 && !position->column.empty() ? PositionNumber(position->column) : 0;
        cut.file = FileBefore(line, at);
        return cut;
    }
    const std::size_t at = line.find(kind);
    if (at == std::string_view::npos)
        return {OutcomeMessage, std::string(line)};
    // The kind with the colon and the blank after it.
    return {OutcomeMessage, std::string(After(line, at + kind.size() + 2))};
}

bool CompileLogScanner::Feed(std::string_view line)
{
    if (done_)
        return false;
    ++lines_;
    // Only the compiler's own message of the kind counts, never the word in
    // a file name, an option or a message of another kind.
    const KindWord kind = FindKindWord(line);
    if (kind.kind == MessageKind::Error && !haveError_) {
        firstError_ = line;
        firstErrorLine_ = lines_;
        errorWord_ = kind.word;
        haveError_ = true;
    }
    if (kind.kind != MessageKind::Fatal)
        return true;
    fatal_ = line;
    fatalLine_ = lines_;
    fatalWord_ = kind.word;
    done_ = true;
    return false;
}

CutLine CompileLogScanner::Result() const
{
    if (!done_)
        return {};
    CutLine cut = haveError_ ? CutCompilerLine(firstError_, errorWord_) : CutCompilerLine(fatal_, fatalWord_);
    cut.logLine = haveError_ ? firstErrorLine_ : fatalLine_;
    cut.logText = haveError_ ? firstError_ : fatal_;
    return cut;
}
