/*
 * Gives the fuzz targets a scratch folder, whole-file reading and writing, a plain model of
 * reading text by lines, and a way to stop on a broken property. The folder is made on first use
 * and kept in a static, so its removal comes with a normal exit; Fail aborts, which runs no
 * destructors and leaves the folder in place.
 */
#include "fuzz_support.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

#include <unistd.h>

namespace fuzz {

namespace {

std::filesystem::path BaseFolder()
{
    // Memory-backed when there is one: every input is written to a file, and
    // the configuration target syncs what it saves.
    std::error_code error;
    if (std::filesystem::is_directory("/dev/shm", error) && access("/dev/shm", W_OK) == 0)
        return "/dev/shm";
    return std::filesystem::temp_directory_path();
}

// Removes the folder when the process ends, after the last input.
struct Scratch {
    std::string path;
    ~Scratch()
    {
        // The overload with an error code does not throw for a file system error, which from a
        // destructor would end the process.
        std::error_code error;
        std::filesystem::remove_all(path, error);
    }
};

} // namespace

const std::string& ScratchFolder()
{
    static const Scratch folder = [] {
        const std::filesystem::path path = BaseFolder() / ("durvan-fuzz-" + std::to_string(getpid()));
        std::error_code error;
        // A process that had the same id may have left its folder behind. Only the result of
        // create_directories counts, as it overwrites this error.
        std::filesystem::remove_all(path, error);
        std::filesystem::create_directories(path, error);
        if (error)
            Fail("cannot create the scratch folder " + path.string());
        // Built straight in the static, with no temporary whose destructor would remove the folder
        // just made.
        return Scratch{path.string() + "/"};
    }();
    return folder.path;
}

void WriteFile(const std::string& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only then is still seen by the test below.
    out.close();
    if (!out)
        Fail("cannot write " + path);
}

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::vector<std::string> ModelLines(std::string_view bytes, bool ctrlZEndsWholeText)
{
    // Searches rather than byte loops: this runs on every input, up to 64 KiB.
    constexpr char CtrlZ = 26;
    if (ctrlZEndsWholeText)
        bytes = bytes.substr(0, bytes.find(CtrlZ));
    std::vector<std::string> lines;
    // Byte 26 at the start of a line ends the text, while further in it cuts only that line: "a",
    // 26, "b\nc" gives "a" and "c".
    while (!bytes.empty() && bytes.front() != CtrlZ) {
        const std::size_t end = std::min(bytes.find('\n'), bytes.size());
        std::string_view text = bytes.substr(0, end);
        text = text.substr(0, text.find(CtrlZ));
        std::string line;
        // Joins the stretches between CRs: "a\rb\r" becomes "ab".
        for (std::size_t cr; (cr = text.find('\r')) != std::string_view::npos; text.remove_prefix(cr + 1))
            line.append(text.substr(0, cr));
        line.append(text);
        lines.push_back(std::move(line));
        // The last line may lack its LF, so the step is held to the size. "a\n" gives one line,
        // with no empty one after it.
        bytes.remove_prefix(std::min(end + 1, bytes.size()));
    }
    return lines;
}

void Fail(const std::string& what)
{
    std::fprintf(stderr, "\n*** property broken: %s\n", what.c_str());
    std::abort();
}

} // namespace fuzz
