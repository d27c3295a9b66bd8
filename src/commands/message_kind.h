#pragma once

#include <string_view>

// The kinds of the compiler's message lines, most severe first.
enum class MessageKind : unsigned char { None, Fatal, Error, Warning, Note, Hint };

// Where a line's kind is written: its word as it stands in the line, without
// the colon (English, or Polish from a message file). Empty for no kind.
struct KindWord {
    MessageKind kind = MessageKind::None;
    std::string_view word;
};

// The kind of a line of the compiler's form "name(row,col) Kind: text" or
// "name(row) Kind: text", or of one whose kind starts it ("Fatal: text"),
// either with or without the "NNNNNNNN:" level prefix of the verbose log.
// With the prefix its level bits are the kind, so a file name that reads like
// a message leaves a status line what it is, and a name cut short before its
// position ("...aaa.pasFatal: text") still leaves a fatal line fatal.
KindWord FindKindWord(std::string_view line);
inline MessageKind KindOfLine(std::string_view line) { return FindKindWord(line).kind; }
