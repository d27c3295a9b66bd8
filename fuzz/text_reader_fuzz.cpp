// The line reader against a plain model of the runtime's text rules, in both
// of its byte-26 modes, with the text optionally moved across the reader's
// 64 KiB chunk edge (where a CR LF pair or a byte 26 may be split).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "platform/text_file.h"

namespace {

constexpr std::size_t ReaderChunk = 64 * 1024;

enum Options : std::uint8_t {
    LineTextMode = 1,     // CtrlZ::EndsLineText, else EndsText
    AcrossChunkEdge = 2,  // the text starts just before the first chunk edge
    AskAtEndFirst = 4,    // AtEnd() before every ReadLine()
};

// Reading 64 KiB of filler costs a hundred small inputs, so the edge is taken
// only when every other bit is clear (the seeds hold such inputs).
bool AtChunkEdge(std::uint8_t options) { return (options & ~(LineTextMode | AskAtEndFirst)) == AcrossChunkEdge; }

std::string FileContent(std::uint8_t options, std::uint8_t shift, std::string_view text)
{
    // Short lines of filler up to the chunk edge, built once.
    static const std::string filler = [] {
        std::string lines;
        while (lines.size() < ReaderChunk)
            lines += std::string(79, 'p') + '\n';
        return lines;
    }();
    std::string content;
    if (AtChunkEdge(options))
        content = filler.substr(0, ReaderChunk - shift);
    content.append(text);
    return content;
}

std::string Shown(const std::string& line)
{
    return line.size() <= 80 ? line : line.substr(0, 80) + "...";
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 2)
        return 0;
    const std::uint8_t options = data[0];
    const std::string content =
        FileContent(options, data[1], std::string_view(reinterpret_cast<const char*>(data) + 2, size - 2));
    const std::string path = fuzz::ScratchFolder() + "input.txt";
    fuzz::WriteFile(path, content);

    const bool lineTextMode = options & LineTextMode;
    const auto expected = fuzz::ModelLines(content, !lineTextMode);
    platform::TextReader reader(lineTextMode ? platform::TextReader::CtrlZ::EndsLineText
                                             : platform::TextReader::CtrlZ::EndsText);
    fuzz::Check(reader.Open(path), "the input file did not open");

    std::string line;
    std::size_t count = 0;
    for (;;) {
        if (options & AskAtEndFirst) {
            const bool atEnd = reader.AtEnd();
            fuzz::Check(atEnd == (count == expected.size()), [&] {
                return "AtEnd() is " + std::to_string(atEnd) + " before line " + std::to_string(count + 1) + " of " +
                       std::to_string(expected.size());
            });
        }
        if (!reader.ReadLine(line))
            break;
        fuzz::Check(count < expected.size(), [&] { return "more lines than the text holds: " + std::to_string(count + 1); });
        fuzz::Check(line == expected[count], [&] {
            return "line " + std::to_string(count + 1) + " reads \"" + Shown(line) + "\", expected \"" +
                   Shown(expected[count]) + "\"";
        });
        ++count;
    }
    fuzz::Check(count == expected.size(),
                [&] { return "read " + std::to_string(count) + " lines of " + std::to_string(expected.size()); });
    fuzz::Check(line.empty(), "the line after the end is not empty");
    fuzz::Check(!reader.ReadLine(line) && reader.AtEnd(), "the reader started again after its end");

    // Opening again starts from the beginning, with nothing left of the last read.
    fuzz::Check(reader.Open(path), "the input file did not open again");
    const bool gotFirst = reader.ReadLine(line);
    fuzz::Check(gotFirst == !expected.empty() && (!gotFirst || line == expected.front()),
                "the first line after opening again differs");
    reader.Close();
    fuzz::Check(!reader.IsOpen(), "the reader is still open after Close()");
    return 0;
}
