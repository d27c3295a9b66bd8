#pragma once

#include <string>
#include <vector>

// True for an existing file; otherwise the missing-file warning box.
bool CheckFileExists(const std::string& path);
// Starts executable with these arguments in WorkDir, not waiting for it.
// A missing executable is reported and nothing starts; a refusal raises OsError.
void LaunchTool(const std::string& executable, const std::vector<std::string>& arguments);
// The compiled program of the current source file, in WorkDir.
std::string CompiledProgramPath();
void RunProgram();
