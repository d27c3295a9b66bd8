/*
 * Finds a needle in bytes with the standard Boyer-Moore-Horspool searcher, folding only ASCII
 * letters. FindBackward runs the same search over reversed text and needle, so its first hit is
 * the last match.
 */
#include "report/text_search.h"

#include <algorithm>
#include <functional>
#include <iterator>

namespace report {

namespace {

unsigned char Folded(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte;
}

// Must fold just as FoldedEqual does: characters that compare equal need equal hashes, or the
// searcher could skip over a match.
struct FoldedHash {
    std::size_t operator()(char c) const { return Folded(c); }
};

struct FoldedEqual {
    bool operator()(char a, char b) const { return Folded(a) == Folded(b); }
};

template <typename Iterator>
Iterator Search(Iterator first, Iterator last, Iterator needleFirst, Iterator needleLast)
{
    const std::boyer_moore_horspool_searcher searcher(needleFirst, needleLast, FoldedHash{}, FoldedEqual{});
    return searcher(first, last).first;
}

} // namespace

std::size_t FindForward(std::string_view bytes, std::string_view needle, std::size_t from)
{
    // from is compared first so that the subtraction cannot wrap around.
    if (needle.empty() || from > bytes.size() || needle.size() > bytes.size() - from)
        return NotFound;
    const auto found = Search(bytes.begin() + std::ptrdiff_t(from), bytes.end(), needle.begin(), needle.end());
    return found == bytes.end() ? NotFound : std::size_t(found - bytes.begin());
}

std::size_t FindBackward(std::string_view bytes, std::string_view needle, std::size_t from)
{
    from = std::min(from, bytes.size());
    // A match starting before from may run past it.
    const std::size_t end = std::min(bytes.size(), from + needle.size() - (needle.empty() ? 0 : 1));
    if (needle.empty() || needle.size() > end)
        return NotFound;
    // With from 10 and a needle of 3 in a longer text, end is 12: a match at 9 still fits, one at
    // 10 does not.
    const auto last = std::make_reverse_iterator(bytes.begin() + std::ptrdiff_t(end));
    const auto found = Search(last, bytes.rend(), needle.rbegin(), needle.rend());
    if (found == bytes.rend())
        return NotFound;
    // found points at the match's last byte, counted from the end.
    return std::size_t(bytes.rend() - found) - needle.size();
}

} // namespace report
