/*
 * Sets the folders that other paths are built on, then loads the configuration. The order matters:
 * ProgramDir is part of the configuration file's path, so it is found before LoadConfig runs.
 */
#include "globals/startup.h"

#include "globals/GlobalVar.h"
#include "globals/config_file.h"
#include "globals/first_config.h"
#include "platform/paths.h"
#include "platform/system.h"

std::string ProgramDirOf(const std::string& executablePath)
{
    // FolderPart keeps the last separator, so a program at a root gives the
    // root itself: "C:\" or "/".
    std::string folder = platform::FolderPart(executablePath);
    if (!platform::EndsWithSeparator(folder))
        folder += platform::NativeSeparator();
    return folder;
}

namespace {
std::string executablePathInUse;
}

void UseExecutablePath(const std::string& path) { executablePathInUse = path; }

void FindProgramDir()
{
    ProgramDir = ProgramDirOf(executablePathInUse.empty() ? platform::ExecutablePath() : executablePathInUse);
}

void PrepareWorkDir()
{
    const std::string separator(1, platform::NativeSeparator());
    WorkDir = platform::UserProfileFolder() + separator + "Programy_PAS";
    // Created before the separator is added, so the call gets the plain folder name.
    platform::CreateFolder(WorkDir);
    WorkDir += separator;
    const std::string userFiles = platform::UserProgramFolder();
    // Empty has to stay empty, since a separator alone would name the root.
    UserFilesDir = userFiles.empty() ? std::string() : userFiles + separator;
    FindProgramDir();
    LoadConfig();
    UseFirstToolsWithoutConfigFile();
}
