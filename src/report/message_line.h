#pragma once

#include <string_view>

namespace report {

// The kinds of the compiler's message lines, most severe first.
enum class MessageKind : unsigned char { None, Fatal, Error, Warning, Note, Hint };

// The kind of a line of the compiler's form "name(row,col) Kind: text" or
// "name(row) Kind: text", or of one whose kind starts it ("Fatal: text"),
// either with or without the "NNNNNNNN:" prefix of the verbose log.
MessageKind KindOfLine(std::string_view line);

} // namespace report
