/*
 * Merges two message files line by line, with the English one deciding which lines come out and in
 * what order. The Polish file is read twice: once for its code page, which selects a conversion
 * table, and once to index its entries by name. The English file is then walked, and an entry
 * found in the index may take the Polish text after conversion to UTF-8. Parsed entries are views
 * into the caller's buffers, so both must stay unchanged until the merge returns.
 */
#include "commands/message_file_merge.h"

#include <array>
#include <map>
#include <set>
#include <utility>

namespace {

// The compiler reads each line of a message file into a short string.
constexpr std::size_t LongestLine = 255;

using UpperHalf = std::array<char16_t, 128>;

constexpr UpperHalf Cp852{
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7, 0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE,
    0x0179, 0x00C4, 0x0106, 0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A, 0x015B, 0x00D6,
    0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D, 0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D,
    0x017E, 0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB, 0x2591, 0x2592, 0x2593, 0x2502,
    0x2524, 0x00C1, 0x00C2, 0x011A, 0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510, 0x2514,
    0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103, 0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550,
    0x256C, 0x00A4, 0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE, 0x011B, 0x2518, 0x250C,
    0x2588, 0x2584, 0x0162, 0x016E, 0x2580, 0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4, 0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8,
    0x00A7, 0x00F7, 0x00B8, 0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,
};

constexpr UpperHalf Iso8859_2{
    0x0080, 0x0081, 0x0082, 0x0083, 0x0084, 0x0085, 0x0086, 0x0087, 0x0088, 0x0089, 0x008A, 0x008B, 0x008C,
    0x008D, 0x008E, 0x008F, 0x0090, 0x0091, 0x0092, 0x0093, 0x0094, 0x0095, 0x0096, 0x0097, 0x0098, 0x0099,
    0x009A, 0x009B, 0x009C, 0x009D, 0x009E, 0x009F, 0x00A0, 0x0104, 0x02D8, 0x0141, 0x00A4, 0x013D, 0x015A,
    0x00A7, 0x00A8, 0x0160, 0x015E, 0x0164, 0x0179, 0x00AD, 0x017D, 0x017B, 0x00B0, 0x0105, 0x02DB, 0x0142,
    0x00B4, 0x013E, 0x015B, 0x02C7, 0x00B8, 0x0161, 0x015F, 0x0165, 0x017A, 0x02DD, 0x017E, 0x017C, 0x0154,
    0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, 0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD,
    0x00CE, 0x010E, 0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, 0x0158, 0x016E, 0x00DA,
    0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, 0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, 0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4,
    0x0151, 0x00F6, 0x00F7, 0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

// The level words start every message line, and the log is read by them: only
// the words Durvan knows may stand there, else the English ones stay.
constexpr std::array<std::pair<std::string_view, std::string_view>, 5> LevelWords{{
    {"general_i_fatal", "B\xC5\x82\xC4\x85" "d krytyczny:"},
    {"general_i_error", "B\xC5\x82\xC4\x85" "d:"},
    {"general_i_warning", "Ostrze\xC5\xBC" "enie:"},
    {"general_i_note", "Nota:"},
    {"general_i_hint", "Podpowied\xC5\xBA:"},
}};

// Judges only the entries named in LevelWords; a text under any other name fits. The text must
// already be UTF-8, because the words are stored that way and compared byte for byte.
bool FitsAsLevelWord(std::string_view name, std::string_view text)
{
    for (const auto& [entry, word] : LevelWords)
        if (entry == name)
            return text == word;
    return true;
}

// Bytes below 0x80 are copied; the rest index the table by byte minus 0x80 and come out as two or
// three bytes. For example 0xB3 in Iso8859_2 is element 51, 0x0142: 0xC0 | 5 gives 0xC5 and 0x80 |
// 2 gives 0x82.
std::string Utf8(std::string_view bytes, const UpperHalf& upper)
{
    std::string text;
    text.reserve(bytes.size() * 2);
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            text += c;
            continue;
        }
        const char16_t unit = upper[byte - 0x80];
        if (unit < 0x800) {
            text += static_cast<char>(0xC0 | unit >> 6);
        } else {
            text += static_cast<char>(0xE0 | unit >> 12);
            text += static_cast<char>(0x80 | (unit >> 6 & 0x3F));
        }
        text += static_cast<char>(0x80 | (unit & 0x3F));
    }
    return text;
}

// "name=NNNNN_LEVEL_text" as the compiler reads it: five digits, then the
// level letters (a leading "-" marks a message off by default) up to the
// '_' among the next few characters.
struct Entry {
    std::string_view name, number, level, text;
    std::string_view head;  // everything before the text
};

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

std::optional<Entry> ParseEntry(std::string_view line)
{
    if (line.empty() || line[0] == '#' || line[0] == ';' || line[0] == '%')
        return std::nullopt;
    // The first '=' ends the name, so the text may hold more of them. From there the line needs at
    // least seven characters: the '=', five digits and '_'. The size test comes before the index
    // so that the read stays inside the line.
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || line.size() < equals + 7 || line[equals + 6] != '_')
        return std::nullopt;
    for (std::size_t i = equals + 1; i < equals + 6; ++i)
        if (!IsDigit(line[i]))
            return std::nullopt;
    Entry entry{line.substr(0, equals), line.substr(equals + 1, 5), {}, line.substr(equals + 7), {}};
    std::string_view letters = entry.text;
    // With "-W_text" off is 1 and the underscore is at 2, so the level is "-W". An underscore more
    // than four characters past off belongs to the text, and the level stays empty.
    const std::size_t off = letters.starts_with('-') ? 1 : 0;
    const std::size_t underscore = letters.find('_', off);
    if (underscore != std::string_view::npos && underscore - off <= 4) {
        entry.level = entry.text.substr(0, underscore);
        entry.text.remove_prefix(underscore + 1);
    }
    entry.head = line.substr(0, line.size() - entry.text.size());
    return entry;
}

bool StartsMultiLine(std::string_view line)
{
    const std::optional<Entry> entry = ParseEntry(line);
    return entry && entry->level.empty() && entry->text == "[";
}

// A set, so the order and the repeats of placeholders do not count. Only one digit is taken: "$12"
// is found as "$1".
std::set<std::string_view> Placeholders(std::string_view text)
{
    std::set<std::string_view> found;
    for (std::size_t at = text.find('$'); at != std::string_view::npos; at = text.find('$', at + 1))
        if (at + 1 < text.size() && IsDigit(text[at + 1]))
            found.insert(text.substr(at, 2));
    return found;
}

// Lines without their ends, a CR before the LF dropped.
template <typename Each>
void ForEachLine(std::string_view text, Each each)
{
    while (!text.empty()) {
        // On a last line without LF, end is npos, which substr takes as the whole rest. A final LF
        // adds no empty line, as the loop stops once nothing is left.
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        if (line.ends_with('\r'))
            line.remove_suffix(1);
        each(line);
        if (end == std::string_view::npos)
            break;
        text.remove_prefix(end + 1);
    }
}

const UpperHalf* CodePageOf(std::string_view file)
{
    const UpperHalf* found = nullptr;
    ForEachLine(file, [&](std::string_view line) {
        if (!found && line.starts_with("# CodePage ")) {
            // The prefix is 11 characters long, and what follows must match exactly. A number
            // other than the two leaves found null, so a later line can still set it.
            const std::string_view number = line.substr(11);
            found = number == "852" ? &Cp852 : number == "28592" ? &Iso8859_2 : nullptr;
        }
    });
    return found;
}

} // namespace

std::optional<std::string> MergePolishMessages(std::string_view english, std::string_view polish)
{
    const UpperHalf* codePage = CodePageOf(polish);
    if (!codePage)
        return std::nullopt;
    std::map<std::string_view, Entry> translated;
    bool inBlock = false;
    ForEachLine(polish, [&](std::string_view line) {
        // Lines inside a block are skipped, since one of them could look like an entry. A block
        // that is never closed swallows the rest of the file.
        if (inBlock) {
            inBlock = line != "]";
        } else if (StartsMultiLine(line)) {
            inBlock = true;
        } else if (const std::optional<Entry> entry = ParseEntry(line)) {
            translated.insert_or_assign(entry->name, *entry);
        }
    });

    std::string merged = "# Made by Durvan from the compiler's English and Polish message files\n";
    // Reset because an unclosed Polish block leaves it true, and English lines would then be
    // copied as block text until a "]".
    inBlock = false;
    ForEachLine(english, [&](std::string_view line) {
        if (inBlock || StartsMultiLine(line)) {
            inBlock = inBlock ? line != "]" : true;
            merged.append(line) += '\n';
            return;
        }
        const std::optional<Entry> entry = ParseEntry(line);
        // Comments, the code page among them, and blank lines go.
        if (!entry)
            return;
        const auto polishEntry = translated.find(entry->name);
        // Stays empty when there is no usable translation, which the test below takes as the sign
        // to keep the English line.
        std::string text;
        if (polishEntry != translated.end()) {
            const Entry& other = polishEntry->second;
            if (other.number == entry->number && other.level == entry->level &&
                Placeholders(other.text) == Placeholders(entry->text))
                text = Utf8(other.text, *codePage);
        }
        // Measured after conversion, since one byte of the Polish file can become two or three: a
        // head of 20 bytes leaves room for 235 of text.
        if (text.empty() || entry->head.size() + text.size() > LongestLine || !FitsAsLevelWord(entry->name, text))
            merged.append(line);
        else
            merged.append(entry->head).append(text);
        merged += '\n';
    });
    return merged;
}
