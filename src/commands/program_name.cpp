/*
 * Turns a file name into a Pascal program name. ProgramName cuts it at the dots, has IdentifierOf
 * make each part an identifier of ASCII letters, digits and '_', and joins the parts with dots
 * again. Polish letters become their base letters and other characters '_', so different file
 * names can give the same program name.
 */
#include "commands/program_name.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace {

// The words of the compiler's default mode that cannot name a program.
constexpr std::array<std::string_view, 59> ReservedWords{
    "and", "array", "asm", "begin", "bitpacked", "case", "const", "constructor", "cppclass",
    "destructor", "div", "do", "downto", "else", "end", "exports", "file", "finalization",
    "for", "function", "goto", "if", "implementation", "in", "inherited", "initialization",
    "interface", "label", "library", "mod", "nil", "not", "object", "of", "operator",
    "or", "otherwise", "packed", "procedure", "program", "record", "repeat", "resourcestring",
    "set", "shl", "shr", "string", "then", "threadvar", "to", "type", "unit", "until",
    "uses", "var", "while", "with", "xor", "property"};

bool IsReservedWord(std::string_view word)
{
    // Folded to lower case because the table is in lower case and the language ignores case:
    // "Begin" is caught too.
    std::string lower(word);
    std::transform(lower.begin(), lower.end(), lower.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return std::find(ReservedWords.begin(), ReservedWords.end(), lower) != ReservedWords.end();
}

bool IsIdentifierLetter(unsigned char c) { return std::isalnum(c) || c == '_'; }

// The base letter of a Polish letter given as its two UTF-8 bytes; 0 for any other pair.
char BaseOfPolishLetter(unsigned char first, unsigned char second)
{
    struct Letter { unsigned char first, second; char base; };
    static constexpr Letter Letters[] = {
        {0xC4, 0x84, 'A'}, {0xC4, 0x85, 'a'}, {0xC4, 0x86, 'C'}, {0xC4, 0x87, 'c'},
        {0xC4, 0x98, 'E'}, {0xC4, 0x99, 'e'}, {0xC5, 0x81, 'L'}, {0xC5, 0x82, 'l'},
        {0xC5, 0x83, 'N'}, {0xC5, 0x84, 'n'}, {0xC3, 0x93, 'O'}, {0xC3, 0xB3, 'o'},
        {0xC5, 0x9A, 'S'}, {0xC5, 0x9B, 's'}, {0xC5, 0xB9, 'Z'}, {0xC5, 0xBA, 'z'},
        {0xC5, 0xBB, 'Z'}, {0xC5, 0xBC, 'z'},
    };
    for (const Letter& letter : Letters) {
        if (letter.first == first && letter.second == second)
            return letter.base;
    }
    return 0;
}

// How many bytes the UTF-8 sequence that starts with this byte claims; 1 for
// a byte that starts none, so that it becomes one '_'.
std::size_t SequenceLength(unsigned char first)
{
    // 0xC0, 0xC1, the continuation bytes and those above 0xF4 start no valid sequence and fall
    // through to 1.
    if (first >= 0xC2 && first <= 0xDF)
        return 2;
    if (first >= 0xE0 && first <= 0xEF)
        return 3;
    if (first >= 0xF0 && first <= 0xF4)
        return 4;
    return 1;
}

std::string IdentifierOf(std::string_view part)
{
    std::string name;
    for (std::size_t i = 0; i < part.size();) {
        const auto c = static_cast<unsigned char>(part[i]);
        if (c < 0x80) {
            name += IsIdentifierLetter(c) ? static_cast<char>(c) : '_';
            ++i;
            continue;
        }
        std::size_t length = SequenceLength(c);
        // A sequence cut off by the end, or broken by a byte outside 0x80 to 0xBF, counts as one
        // byte, so 0xC5 before "a" gives "_a" and the letter is kept. A length of 2 below
        // therefore also means that part[i + 1] exists.
        bool whole = i + length <= part.size();
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(part[i + k]) & 0xC0) == 0x80;
        if (!whole)
            length = 1;
        const char base =
            length == 2 ? BaseOfPolishLetter(c, static_cast<unsigned char>(part[i + 1])) : '\0';
        name += base != 0 ? base : '_';
        i += length;
    }
    // An empty part becomes "_" and "2d" becomes "_2d". The reserved word test comes after, on the
    // finished spelling: "end" becomes "end_".
    if (name.empty() || std::isdigit(static_cast<unsigned char>(name.front())))
        name.insert(name.begin(), '_');
    if (IsReservedWord(name))
        name += '_';
    return name;
}

} // namespace

std::string ProgramName(std::string_view nameWithoutExtension)
{
    std::string name;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = nameWithoutExtension.find('.', start);
        // Without a further dot the count is npos, which takes the rest. After a final dot start
        // equals the length, which substr allows, so "a." gives "a._".
        name += IdentifierOf(nameWithoutExtension.substr(start, dot == std::string_view::npos ? dot : dot - start));
        if (dot == std::string_view::npos)
            return name;
        name += '.';
        start = dot + 1;
    }
}
