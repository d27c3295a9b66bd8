#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace report {

inline constexpr std::size_t NotFound = std::size_t(-1);

// A needle looked for in bytes, the letters A to Z matching in either case,
// in time linear in the bytes searched whatever the needle and the text: the
// two-way algorithm, with a table of shifts by the window's last byte.
// Forward it finds the first place at from or after it that ends by to;
// backward, the last place that starts before from and at to or after it.
class TextSearch {
public:
    TextSearch(std::string_view needle, bool forward);

    std::size_t Size() const { return needle_.size(); }
    bool Forward() const { return forward_; }
    std::size_t Find(std::string_view bytes, std::size_t from, std::size_t to) const;

private:
    template <typename At>
    std::size_t Search(At at, std::size_t size) const;

    // The needle folded, reversed for a backward search.
    std::string needle_;
    bool forward_ = true;
    bool periodic_ = false;
    std::size_t suffix_ = 0;
    std::size_t period_ = 0;
    std::array<std::size_t, 256> shift_{};
};

// Forward, the first place at from or after it; backward, the last place
// before from. NotFound when there is none.
std::size_t FindForward(std::string_view bytes, std::string_view needle, std::size_t from);
std::size_t FindBackward(std::string_view bytes, std::string_view needle, std::size_t from);

} // namespace report
