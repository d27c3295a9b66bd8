#include "platform/text_file.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <random>

#include "platform/errors.h"
#include "platform/paths.h"

namespace platform {

namespace {

constexpr char CtrlZByte = 26;
constexpr std::size_t ChunkSize = 64 * 1024;

// A CR is dropped whether or not an LF follows it.
void AppendWithoutCr(std::string& line, const char* bytes, std::size_t size)
{
    while (size > 0) {
        const char* const cr = static_cast<const char*>(std::memchr(bytes, '\r', size));
        const std::size_t run = cr ? std::size_t(cr - bytes) : size;
        line.append(bytes, run);
        if (!cr)
            return;
        bytes += run + 1;
        size -= run + 1;
    }
}

} // namespace

TextReader::TextReader(CtrlZ ctrlZ) : ctrlZ_(ctrlZ) {}

TextReader::~TextReader() = default;

bool TextReader::Open(const std::string& path, std::uint64_t sizeLimit)
{
    ended_ = false;
    chunk_.clear();
    chunkPos_ = 0;
    if (!file_.Open(path))
        return false;
    if (file_.Size() > sizeLimit) {
        file_.Close();
        return false;
    }
    return true;
}

bool TextReader::Fill()
{
    if (chunkPos_ < chunk_.size())
        return true;
    chunk_.resize(ChunkSize);
    std::size_t got = 0;
    try {
        got = file_.Read(chunk_.data(), chunk_.size());
    } catch (const InOutError&) {
        chunk_.clear();
        chunkPos_ = 0;
        throw;
    }
    chunk_.resize(got);
    chunkPos_ = 0;
    return got > 0;
}

bool TextReader::AtEnd()
{
    if (!file_.IsOpen() || ended_)
        return true;
    // Called between lines only, so a byte 26 here stands at a line start,
    // where it ends the text in both modes.
    if (!Fill() || chunk_[chunkPos_] == CtrlZByte)
        ended_ = true;
    return ended_;
}

bool TextReader::ReadLine(std::string& line, std::size_t keepBytes)
{
    line.clear();
    if (AtEnd())
        return false;
    bool inText = true;
    // Whole runs of the chunk at a time: a compile log may be hundreds of
    // megabytes, and the window waits for this loop.
    for (;;) {
        if (!Fill()) {
            ended_ = true;
            return true;
        }
        const char* const begin = chunk_.data() + chunkPos_;
        const std::size_t left = chunk_.size() - chunkPos_;
        const char* const newline = static_cast<const char*>(std::memchr(begin, '\n', left));
        const std::size_t span = newline ? std::size_t(newline - begin) : left;
        if (inText) {
            const char* const ctrlZ = static_cast<const char*>(std::memchr(begin, CtrlZByte, span));
            const std::size_t text = ctrlZ ? std::size_t(ctrlZ - begin) : span;
            // Dropped CRs take no room, so the kept bytes may come from further on.
            for (std::size_t taken = 0; taken < text && line.size() < keepBytes;) {
                const std::size_t part = std::min(text - taken, keepBytes - line.size());
                AppendWithoutCr(line, begin + taken, part);
                taken += part;
            }
            if (ctrlZ) {
                if (ctrlZ_ == CtrlZ::EndsText) {
                    chunkPos_ += std::size_t(ctrlZ - begin) + 1;
                    ended_ = true;
                    return true;
                }
                inText = false;
            }
        }
        chunkPos_ += span;
        if (newline) {
            ++chunkPos_;
            return true;
        }
    }
}

void TextReader::Close()
{
    file_.Close();
    chunk_.clear();
    chunkPos_ = 0;
}

bool FitsOnOneLine(const std::string& text) { return text.find_first_of(std::string("\n\r\x1A", 3)) == std::string::npos; }

namespace {

// Seeded once from the system's randomness and the clock, so that two
// programs started together still draw different names.
std::string RandomHex()
{
    static std::mt19937_64 generator = [] {
        std::random_device device;
        const auto now = static_cast<std::uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
        std::seed_seq seed{device(), device(), static_cast<unsigned>(now), static_cast<unsigned>(now >> 32)};
        return std::mt19937_64(seed);
    }();
    const std::uint64_t value = generator();
    static constexpr char Digits[] = "0123456789abcdef";
    std::string hex(16, '0');
    for (int i = 0; i < 16; ++i)
        hex[std::size_t(i)] = Digits[(value >> (4 * i)) & 0xF];
    return hex;
}

} // namespace

std::string TextWriter::CreateTemporaryBeside(const std::string& path)
{
    constexpr int FileExistsCode = 80;
    const std::string stem = FolderPart(path) + "." + FileNamePart(path) + ".";
    // A name taken already is only drawn again; any other failure is final.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const std::string candidate = stem + RandomHex() + ".tmp";
        if (CreateNew(candidate))
            return candidate;
        if (InOutCodeFromSystem(LastOsErrorCode()) != FileExistsCode)
            break;
    }
    return std::string();
}

// The lines gather in memory and go to the file in large pieces.
constexpr std::size_t FlushThreshold = 64 * 1024;

void TextWriter::WriteLine(const std::string& line)
{
    if (fd_ < 0)
        throw InOutError(FileNotOpenCode);
    buffer_ += line;
    buffer_ += "\r\n";
    if (buffer_.size() >= FlushThreshold)
        Flush();
}

} // namespace platform
