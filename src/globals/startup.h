#pragma once

#include <string>

// The folder of the running executable, with a separator at the end.
std::string ProgramDirOf(const std::string& executablePath);
void FindProgramDir();
// Tests run the start-up as if the executable lay at this path; empty: the real one.
void UseExecutablePath(const std::string& path);
// Sets WorkDir to the profile folder's "Programy_PAS", creates it (last level
// only, failures ignored), names the user's own folder of Durvan's files
// (UserFilesDir, made when first needed), then finds ProgramDir and loads the
// configuration, or takes the first tools found where there is no
// configuration file.
void PrepareWorkDir();
