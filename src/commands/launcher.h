#pragma once

#include <string>
#include <vector>

#include "platform/paths.h"

// True for an existing file; otherwise the missing-file warning box.
bool CheckFileExists(const std::string& path);
// True when executable can be given these arguments safely; otherwise a
// warning box naming it (a batch file on Windows that cmd.exe would misread).
bool CheckArgumentsPassSafely(const std::string& executable, const std::vector<std::string>& arguments);
// Starts executable with these arguments in WorkDir, not waiting for it. Each
// argument reaches the program as one word, whatever it contains. A missing
// executable is reported and nothing starts; a refusal raises OsError.
void LaunchTool(const std::string& executable, const std::vector<std::string>& arguments);
// As LaunchTool, for a program that shows itself in a terminal: started in a
// terminal window; with no terminal to be found, a warning box says so.
void LaunchToolInTerminal(const std::string& executable, const std::vector<std::string>& arguments);
// A file name or path as one argument that no program can take for an option:
// "-x.pas" or "+cmd.pas" (an editor command to vim) becomes "./-x.pas", the
// same file in the working folder; anything else is passed unchanged.
std::string FileArgument(const std::string& name);
// The path of a name as the tools started in WorkDir read it: a name from a
// root as it is, any other in WorkDir.
std::string PathFromWorkDir(const std::string& name);
// The file the compiler makes of a source name: "a.b.pas" gives "a.b.exe" on
// Windows and "a.b" elsewhere, as fpc names it.
std::string CompiledProgramName(const std::string& sourceName,
                                platform::PathStyle style = platform::NativePathStyle());
// The compiled program of the current source file, in WorkDir.
std::string CompiledProgramPath();
// Starts the compiled program where the user can see it: in a terminal window
// on POSIX, in a console of its own on Windows.
void RunProgram();
