/*
 * Fills the tool and document paths from what is found on the machine, but only when neither
 * configuration file exists. ProgramDir must be set first, as both the check and the search use
 * it.
 */
#include "globals/first_config.h"

#include "globals/GlobalVar.h"
#include "globals/config_file.h"
#include "platform/first_tools.h"
#include "platform/system.h"

void UseFirstToolsWithoutConfigFile()
{
    // A file that exists but could not be read is still the user's choice.
    const std::string userFile = UserConfigFile();
    if (platform::FileExists(ProgramConfigFile()) || (!userFile.empty() && platform::FileExists(userFile)))
        return;
    const platform::FirstTools found = platform::FindFirstTools(ProgramDir);
    // An empty find leaves the path as it was.
    const auto take = [](std::string& path, const std::string& value) {
        if (!value.empty())
            path = value;
    };
    take(EditorPath, found.editor);
    take(CompilerPath, found.compiler);
    take(LibraryDocPath, found.libraryDoc);
    take(LanguageDocPath, found.languageDoc);
    take(CompilerDocPath, found.compilerDoc);
    take(HelpReaderPath, found.helpReader);
}
