#include "report/text_search.h"

#include <algorithm>

namespace report {

namespace {

unsigned char Folded(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 'A' && byte <= 'Z' ? byte - 'A' + 'a' : byte;
}

// The critical factorisation of the needle: where its right part starts, and
// the period of the left one, from the larger of its maximal suffixes under
// either order of the bytes.
std::size_t CriticalFactorisation(std::string_view needle, std::size_t& period)
{
    const std::size_t size = needle.size();
    if (size < 3) {
        period = 1;
        return size - 1;
    }
    auto maximalSuffix = [&](bool reversed, std::size_t& suffixPeriod) {
        // Starts one before the needle; the unsigned sum wraps back into it.
        std::size_t suffix = std::size_t(-1);
        std::size_t j = 0;
        std::size_t k = 1;
        std::size_t p = 1;
        while (j + k < size) {
            const auto a = static_cast<unsigned char>(needle[j + k]);
            const auto b = static_cast<unsigned char>(needle[suffix + k]);
            if (reversed ? b < a : a < b) {
                j += k;
                k = 1;
                p = j - suffix;
            } else if (a == b) {
                if (k != p) {
                    ++k;
                } else {
                    j += p;
                    k = 1;
                }
            } else {
                suffix = j++;
                k = p = 1;
            }
        }
        suffixPeriod = p;
        return suffix;
    };
    std::size_t forwardPeriod = 0;
    std::size_t reversedPeriod = 0;
    const std::size_t forward = maximalSuffix(false, forwardPeriod);
    const std::size_t reversed = maximalSuffix(true, reversedPeriod);
    if (reversed + 1 < forward + 1) {
        period = forwardPeriod;
        return forward + 1;
    }
    period = reversedPeriod;
    return reversed + 1;
}

} // namespace

TextSearch::TextSearch(std::string_view needle, bool forward) : forward_(forward)
{
    needle_.reserve(needle.size());
    for (char c : needle)
        needle_.push_back(char(Folded(c)));
    if (!forward)
        std::reverse(needle_.begin(), needle_.end());
    if (needle_.empty())
        return;
    suffix_ = CriticalFactorisation(needle_, period_);
    periodic_ = std::string_view(needle_).substr(0, suffix_) == std::string_view(needle_).substr(period_, suffix_);
    if (!periodic_)
        period_ = std::max(suffix_, needle_.size() - suffix_) + 1;
    const std::size_t size = needle_.size();
    // By the byte as it stands in the text, either case of a letter alike.
    shift_.fill(size);
    for (std::size_t i = 0; i < size; ++i) {
        const auto byte = static_cast<unsigned char>(needle_[i]);
        shift_[byte] = size - i - 1;
        if (byte >= 'a' && byte <= 'z')
            shift_[byte - 'a' + 'A'] = size - i - 1;
    }
}

// at(i) is byte i of the text searched, in the order of the search.
template <typename At>
std::size_t TextSearch::Search(At at, std::size_t size) const
{
    const std::size_t length = needle_.size();
    const char* needle = needle_.data();
    auto same = [&](std::size_t i, std::size_t j) {
        return static_cast<unsigned char>(needle[i]) == Folded(char(at(i + j)));
    };
    std::size_t j = 0;
    // How much of the needle's left part is known to match, in a periodic needle.
    std::size_t memory = 0;
    while (j + length <= size) {
        std::size_t shift = shift_[at(j + length - 1)];
        if (shift > 0 && memory == 0) {
            // Most windows end in a byte that rules them out: passed in a loop of their own.
            do
                j += shift;
            while (j + length <= size && (shift = shift_[at(j + length - 1)]) > 0);
            continue;
        }
        if (shift > 0) {
            if (periodic_ && memory != 0 && shift < period_)
                shift = length - period_;
            memory = 0;
            j += shift;
            continue;
        }
        std::size_t i = periodic_ ? std::max(suffix_, memory) : suffix_;
        while (i + 1 < length && same(i, j))
            ++i;
        if (i + 1 < length) {
            j += i - suffix_ + 1;
            memory = 0;
            continue;
        }
        const std::size_t known = periodic_ ? memory : 0;
        i = suffix_;
        while (i > known && same(i - 1, j))
            --i;
        if (i <= known)
            return j;
        j += period_;
        memory = periodic_ ? length - period_ : 0;
    }
    return NotFound;
}

std::size_t TextSearch::Find(std::string_view bytes, std::size_t from, std::size_t to) const
{
    const std::size_t length = needle_.size();
    from = std::min(from, bytes.size());
    to = std::min(to, bytes.size());
    if (length == 0)
        return NotFound;
    if (forward_) {
        if (to < from || to - from < length)
            return NotFound;
        const char* data = bytes.data() + from;
        const std::size_t found =
            Search([data](std::size_t i) { return static_cast<unsigned char>(data[i]); }, to - from);
        return found == NotFound ? NotFound : from + found;
    }
    // Backward the text is read from the last byte a match before from can reach.
    const std::size_t end = std::min(bytes.size(), from + length - 1);
    if (end < to || end - to < length)
        return NotFound;
    const char* last = bytes.data() + end - 1;
    const std::size_t found =
        Search([last](std::size_t i) { return static_cast<unsigned char>(*(last - i)); }, end - to);
    return found == NotFound ? NotFound : end - found - length;
}

std::size_t FindForward(std::string_view bytes, std::string_view needle, std::size_t from)
{
    return TextSearch(needle, true).Find(bytes, from, bytes.size());
}

std::size_t FindBackward(std::string_view bytes, std::string_view needle, std::size_t from)
{
    return TextSearch(needle, false).Find(bytes, from, 0);
}

} // namespace report
