#pragma once

#include <string>

// The global paths: everything the program remembers between two commands.
// One user-interface thread reads and writes them directly.
extern std::string EditorPath;
extern std::string CompilerPath;
extern std::string SourceFileName;   // bare name in WorkDir
extern std::string WorkDir;          // ends with a separator
extern std::string LibraryDocPath;
extern std::string LanguageDocPath;
extern std::string CompilerDocPath;
extern std::string HelpReaderPath;
extern std::string ProgramDir;       // ends with a separator
extern std::string ConfigFileName;
extern double LogWaitStart;          // days

// Puts every global path back to its initial value (used by tests).
void ResetGlobalPaths();
