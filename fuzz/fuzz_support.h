#pragma once

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// A folder of this process's own, so that parallel fuzzing jobs never share
// files; removed at exit. Ends with a separator.
const std::string& ScratchFolder();

// Writes the bytes to the file, replacing it; aborts when it cannot.
void WriteFile(const std::string& path, std::string_view bytes);
std::string ReadFile(const std::string& path);

// How the runtime reads text, written out plainly so that the readers can be
// checked against it: LF ends a line, every CR is dropped, and byte 26 ends
// the text (wholeText) or, inside a line, only that line's text.
std::vector<std::string> ModelLines(std::string_view bytes, bool ctrlZEndsWholeText);

// Stops the run with a message naming the broken property, so libFuzzer keeps
// the input as a crash.
[[noreturn]] void Fail(const std::string& what);
inline void Check(bool condition, const std::string& what)
{
    if (!condition)
        Fail(what);
}
inline void Check(bool condition, const char* what)
{
    if (!condition)
        Fail(what);
}
// The message is made only when the property is broken: checks run for every
// line of every input.
template <typename Describe>
    requires std::invocable<Describe>
void Check(bool condition, Describe&& describe)
{
    if (!condition)
        Fail(std::string(describe()));
}

} // namespace fuzz
