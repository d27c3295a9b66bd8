#include "commands/polish_messages.h"

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

#include "commands/message_file_merge.h"
#include "globals/GlobalVar.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/read_only_file.h"
#include "platform/settings_trust.h"
#include "platform/system.h"
#include "platform/text_file.h"

namespace {

// The compiler's message files are some hundred KiB; anything far larger is
// no message file.
constexpr std::uint64_t MessageFileLimit = 8 * 1024 * 1024;

// The compilers proper that a driver runs from its own folder, for the
// processors Durvan is built for.
constexpr const char* CompilersProper[] = {"ppcx64", "ppc386", "ppca64", "ppcarm"};

std::optional<std::string> ReadWhole(const std::string& path)
{
    platform::ReadOnlyFile file;
    if (!file.Open(path) || file.Size() > MessageFileLimit)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(file.Size()), '\0');
    std::size_t filled = 0;
    try {
        while (filled < bytes.size()) {
            const std::size_t read = file.Read(bytes.data() + filled, bytes.size() - filled);
            if (read == 0)
                break;
            filled += read;
        }
    } catch (const platform::InOutError&) {
        return std::nullopt;
    }
    bytes.resize(filled);
    return bytes;
}

std::string Parent(const std::string& folder)
{
    return folder.empty() ? std::string() : platform::FolderPart(folder.substr(0, folder.size() - 1));
}

bool HoldsMessages(const std::string& folder) { return platform::FileExists(folder + "errore.msg"); }

std::string MessagesIn(const std::string& folder)
{
    const std::string messages = folder + "msg" + platform::NativeSeparator();
    return !folder.empty() && HoldsMessages(messages) ? messages : std::string();
}

// The name tells one content from another, so two Durvans with two compilers
// never replace the file the other's compiler is reading.
std::string NameFor(const std::string& text)
{
    std::uint64_t hash = 14695981039346656037ull;
    for (const char c : text) {
        hash ^= static_cast<unsigned char>(c);
        hash *= 1099511628211ull;
    }
    static constexpr char Hex[] = "0123456789abcdef";
    std::string name = "fpc-pl-";
    for (int shift = 60; shift >= 0; shift -= 4)
        name += Hex[hash >> shift & 0xF];
    return name + ".msg";
}

// As TextWriter writes it.
std::string OnDisk(const std::string& text)
{
    std::string bytes;
    bytes.reserve(text.size() + text.size() / 32);
    for (const char c : text) {
        if (c == '\n')
            bytes += '\r';
        bytes += c;
    }
    return bytes;
}

bool WriteWhole(const std::string& path, const std::string& text)
{
    platform::TextWriter writer;
    const std::string temporary = writer.CreateTemporaryBeside(path);
    if (temporary.empty())
        return false;
    try {
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find('\n', start);
            writer.WriteLine(text.substr(start, end - start));
            start = end + 1;
        }
        writer.Close();
    } catch (const platform::InOutError&) {
        platform::DeleteFileAt(temporary);
        return false;
    }
    if (platform::RenameFile(temporary, path))
        return true;
    platform::DeleteFileAt(temporary);
    return false;
}

// The last file made, with the states of the files it came from: while none
// of them changes, the next compile takes it without reading and merging the
// compiler's files again (a few milliseconds on the click's way to the box).
struct MadeFile {
    std::string compilerPath, messages, userFilesDir, path;
    std::vector<platform::FileStamp> sources;  // errore.msg, errorpli.msg, errorpl.msg
    platform::FileStamp made;
};
MadeFile lastMade;

} // namespace

std::string CompilerMessageFolder(const std::string& compilerPath)
{
    if (compilerPath.empty())
        return {};
    const std::string folder = platform::FolderPart(platform::ResolvedPath(compilerPath));
    // A driver named fpc.exe runs ppcx64.exe; a Debian name such as fpc-3.2.2 has no suffix.
    std::string suffix = platform::ExtensionPart(compilerPath);
    if (!platform::SameFileName(suffix, ".exe", platform::PathStyle::Windows))
        suffix.clear();
    for (const char* name : CompilersProper) {
        const std::string proper = folder + name + suffix;
        if (platform::FileExists(proper))
            if (std::string found = MessagesIn(platform::FolderPart(platform::ResolvedPath(proper))); !found.empty())
                return found;
    }
    if (std::string found = MessagesIn(folder); !found.empty())
        return found;
    return MessagesIn(Parent(Parent(folder)));
}

std::string PolishMessageFile(const std::string& compilerPath)
{
    if (UserFilesDir.empty())
        return {};
    const std::string messages = CompilerMessageFolder(compilerPath);
    if (messages.empty())
        return {};
    const std::vector<platform::FileStamp> sources{platform::StampOf(messages + "errore.msg"),
                                                   platform::StampOf(messages + "errorpli.msg"),
                                                   platform::StampOf(messages + "errorpl.msg")};
    if (!lastMade.path.empty() && lastMade.compilerPath == compilerPath && lastMade.messages == messages &&
        lastMade.userFilesDir == UserFilesDir &&
        lastMade.sources == sources && lastMade.made == platform::StampOf(lastMade.path))
        return platform::WritableByOthers(lastMade.path).empty() ? lastMade.path : std::string();
    lastMade = {};
    const std::optional<std::string> english = ReadWhole(messages + "errore.msg");
    std::optional<std::string> polish = ReadWhole(messages + "errorpli.msg");
    if (!polish)
        polish = ReadWhole(messages + "errorpl.msg");
    if (!english || !polish)
        return {};
    const std::optional<std::string> merged = MergePolishMessages(*english, *polish);
    if (!merged)
        return {};
    const std::string path = UserFilesDir + NameFor(*merged);
    if (ReadWhole(path) != OnDisk(*merged)) {
        platform::CreateFolderPath(UserFilesDir.substr(0, UserFilesDir.size() - 1));
        if (!WriteWhole(path, *merged))
            return {};
    }
    // Kept only once every file has settled; until then each compile looks again.
    const platform::FileStamp made = platform::StampOf(path);
    if (platform::StampSettled(made) &&
        std::all_of(sources.begin(), sources.end(),
                    [](const platform::FileStamp& source) { return !source.exists || platform::StampSettled(source); }))
        lastMade = {compilerPath, messages, UserFilesDir, path, sources, made};
    // The file decides what compiles: where someone else could change it, the
    // compiler keeps its own messages.
    return platform::WritableByOthers(path).empty() ? path : std::string();
}
