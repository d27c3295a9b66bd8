#include "globals/config_file.h"

#include <array>
#include <cstdint>
#include <string>

#include "globals/GlobalVar.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/settings_trust.h"
#include "platform/stored_text.h"
#include "platform/system.h"
#include "platform/text_file.h"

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

// How writing one place went: only a refusal of rights moves the save to the
// user's own file.
enum class WriteOutcome { Written, Refused, Failed };

WriteOutcome FailureFromSystem()
{
    return platform::IsWriteRefused(platform::LastOsErrorCode()) ? WriteOutcome::Refused : WriteOutcome::Failed;
}

WriteOutcome WriteConfigTo(const std::string& path)
{
    // A read-only file stays as it is, as the user asked for by protecting it.
    if (platform::FileExists(path) && !platform::CanWriteFile(path))
        return WriteOutcome::Refused;
    // Written beside the old file and moved over it only when complete, so a
    // full disk or a crash never leaves half a configuration. A link is kept:
    // the file it names is the one replaced, with its rights.
    const std::string target = platform::FileExists(path) ? platform::ResolvedPath(path) : path;
    // A name of its own for every save: two programs saving at once never
    // write, move or delete each other's file.
    platform::TextWriter writer;
    const std::string temporary = writer.CreateTemporaryBeside(target);
    if (temporary.empty())
        return FailureFromSystem();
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
        const WriteOutcome outcome = FailureFromSystem();
        platform::DeleteFileAt(temporary);
        return outcome;
    }
    return WriteOutcome::Written;
}

bool ReadConfigFrom(const std::string& path)
{
    platform::TextReader reader(platform::TextReader::CtrlZ::EndsText);
    if (!platform::OpenStoredText(reader, path, ConfigSizeLimit))
        return false;
    for (std::string* value : ConfiguredPaths()) {
        reader.ReadLine(*value);
        // A NUL would cut the path where a program is started with it.
        if (value->find('\0') != std::string::npos)
            value->clear();
        *value = platform::StoredTextInProgramEncoding(*value);
    }
    reader.Close();
    return true;
}

} // namespace

bool FitsInConfig(const std::string& value) { return platform::FitsOnOneLine(value); }

std::string ProgramConfigFile() { return ProgramDir + ConfigFileName; }

std::string UserConfigFile()
{
    const std::string settings = platform::UserSettingsFolder();
    if (settings.empty())
        return {};
    // Windows programs name their settings folder as they are named.
    const bool windows = platform::NativePathStyle() == platform::PathStyle::Windows;
    const char separator = platform::NativeSeparator();
    return settings + separator + (windows ? "Durvan" : "durvan") + separator + ConfigFileName;
}

std::string ConfigFileInUse() { return ConfigFilePath.empty() ? ProgramConfigFile() : ConfigFilePath; }

namespace {
std::string userConfigPassedOver;
}

void LoadConfig()
{
    ConfigFilePath.clear();
    userConfigPassedOver.clear();
    std::string userFile = UserConfigFile();
    // Another user's hand in it could name any program as the editor.
    if (!userFile.empty() && platform::FileExists(userFile))
        if (const std::string writable = platform::WritableByOthers(userFile); !writable.empty()) {
            userConfigPassedOver = "Pominięto plik konfiguracji " + userFile + ", bo " + writable +
                                   " może zmienić ktoś inny niż Ty. Użyto pliku " + ProgramConfigFile() + ".";
            userFile.clear();
        }
    for (const std::string& path : {userFile, ProgramConfigFile()})
        if (!path.empty() && ReadConfigFrom(path)) {
            ConfigFilePath = path;
            return;
        }
}

const std::string& UserConfigPassedOver() { return userConfigPassedOver; }

ConfigSaveResult SaveConfig()
{
    // Such a line would move every later one down; the old file stays.
    for (const std::string* value : ConfiguredPaths())
        if (!FitsInConfig(*value))
            return {ConfigSaveResult::Outcome::UnstorableValue, *value};
    const std::string path = ConfigFileInUse();
    const std::string userFile = UserConfigFile();
    // The user's folders may have gone since the file was read.
    if (path == userFile)
        platform::CreateFolderPath(platform::FolderPart(userFile));
    WriteOutcome outcome = WriteConfigTo(path);
    std::string written = path;
    // An installed program's folder, or a read-only share: the user's own file.
    if (outcome == WriteOutcome::Refused && path == ProgramConfigFile() && !userFile.empty() && userFile != path &&
        userConfigPassedOver.empty()) {
        platform::CreateFolderPath(platform::FolderPart(userFile));
        outcome = WriteConfigTo(userFile);
        written = userFile;
    }
    if (outcome != WriteOutcome::Written)
        return {ConfigSaveResult::Outcome::NotWritable, path};
    ConfigFilePath = written;
    return {ConfigSaveResult::Outcome::Saved, written};
}
