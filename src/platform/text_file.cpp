#include "platform/text_file.h"

#include "platform/errors.h"

namespace platform {

namespace {

constexpr char CtrlZByte = 26;
constexpr std::size_t ChunkSize = 64 * 1024;

} // namespace

TextReader::TextReader(CtrlZ ctrlZ) : ctrlZ_(ctrlZ) {}

TextReader::~TextReader()
{
    if (file_)
        std::fclose(file_);
}

bool TextReader::Fill()
{
    if (chunkPos_ < chunk_.size())
        return true;
    chunk_.resize(ChunkSize);
    const std::size_t got = std::fread(chunk_.data(), 1, chunk_.size(), file_);
    if (std::ferror(file_)) {
        const int code = LastOsErrorCode();
        chunk_.clear();
        chunkPos_ = 0;
        throw InOutError(InOutCodeFromSystem(code));
    }
    chunk_.resize(got);
    chunkPos_ = 0;
    return got > 0;
}

bool TextReader::AtEnd()
{
    if (!file_ || ended_)
        return true;
    // Called between lines only, so a byte 26 here stands at a line start,
    // where it ends the text in both modes.
    if (!Fill() || chunk_[chunkPos_] == CtrlZByte)
        ended_ = true;
    return ended_;
}

bool TextReader::ReadLine(std::string& line)
{
    line.clear();
    if (AtEnd())
        return false;
    bool inText = true;
    for (;;) {
        if (!Fill()) {
            ended_ = true;
            return true;
        }
        const char c = chunk_[chunkPos_++];
        if (c == '\n')
            return true;
        if (c == CtrlZByte) {
            if (ctrlZ_ == CtrlZ::EndsText) {
                ended_ = true;
                return true;
            }
            inText = false;
        } else if (c != '\r' && inText) {
            // A CR is dropped whether or not an LF follows it.
            line += c;
        }
    }
}

void TextReader::Close()
{
    if (!file_)
        return;
    std::FILE* file = file_;
    file_ = nullptr;
    chunk_.clear();
    chunkPos_ = 0;
    if (std::fclose(file) != 0)
        throw InOutError(InOutCodeFromSystem(LastOsErrorCode()));
}

} // namespace platform
