#include "globals/config_file.h"

#include <array>
#include <cerrno>
#include <cstdint>
#include <string>

#include "globals/GlobalVar.h"
#include "globals/startup.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/stored_text.h"
#include "platform/system.h"
#include "platform/text_file.h"
#include "toolkit/toolkit.h"

namespace {

// Six paths and their line ends take a few kilobytes at most; a file far
// larger is no configuration (an endless file, a link to a log) and counts as
// missing.
constexpr std::uint64_t ConfigSizeLimit = 1024 * 1024;

// The file's line order; the configuration view lists them differently.
std::array<std::string*, 6> ConfiguredPaths()
{
    return {&EditorPath, &CompilerPath, &LibraryDocPath, &LanguageDocPath, &CompilerDocPath, &HelpReaderPath};
}

void ReportNotSaved(const std::string& path)
{
    toolkit::WarningMessage("Nie można zapisać konfiguracji: " + path, " Błąd!");
}

} // namespace

bool FitsInConfig(const std::string& value) { return platform::FitsOnOneLine(value); }

void ReportUnstorablePath(const std::string& value)
{
    toolkit::WarningMessage("Tej ścieżki nie można zapisać w pliku konfiguracji, bo zawiera znak końca wiersza "
                            "lub Ctrl+Z: " + value,
                            " Błąd!");
}

void LoadConfig()
{
    FindProgramDir();
    platform::TextReader reader(platform::TextReader::CtrlZ::EndsText);
    if (!reader.Open(ProgramDir + ConfigFileName, ConfigSizeLimit))
        return;
    for (std::string* path : ConfiguredPaths()) {
        reader.ReadLine(*path);
        *path = platform::StoredTextInProgramEncoding(*path);
    }
    reader.Close();
}

void SaveConfig()
{
    const std::string path = ProgramDir + ConfigFileName;
    // Such a line would move every later one down; the old file stays.
    for (const std::string* value : ConfiguredPaths())
        if (!FitsInConfig(*value)) {
            ReportUnstorablePath(*value);
            return;
        }
    // A read-only file stays as it is, as the user asked for by protecting it.
    if (platform::FileExists(path) && !platform::CanWriteFile(path)) {
        ReportNotSaved(path);
        return;
    }
    // Written beside the old file and moved over it only when complete, so a
    // full disk or a crash never leaves half a configuration. A link is kept:
    // the file it names is the one replaced, with its rights.
    const std::string target = platform::FileExists(path) ? platform::ResolvedPath(path) : path;
    const std::string temporary = platform::FolderPart(target) + "." + platform::FileNamePart(target) + ".tmp";
    platform::DeleteFileAt(temporary);
    platform::TextWriter writer;
    if (!writer.CreateNew(temporary)) {
        ReportNotSaved(path);
        return;
    }
    try {
        for (const std::string* value : ConfiguredPaths())
            writer.WriteLine(*value);
        writer.Close();
    } catch (...) {
        platform::DeleteFileAt(temporary);
        throw;
    }
    if (platform::FileExists(target))
        platform::CopyPermissions(target, temporary);
    if (!platform::RenameFile(temporary, target)) {
        platform::DeleteFileAt(temporary);
        ReportNotSaved(path);
    }
}
