/*
 * Gives the program's shared state its starting values: two file names are preset, while the paths
 * stay empty until start-up or a command sets them.
 */
#include "globals/GlobalVar.h"

std::string EditorPath;
std::string CompilerPath;
std::string SourceFileName = "Start.pas";
std::string WorkDir;
std::string LibraryDocPath;
std::string LanguageDocPath;
std::string CompilerDocPath;
std::string HelpReaderPath;
std::string ProgramDir;
std::string ConfigFileName = "Durvan.par";
std::string ConfigFilePath;
double LogWaitStart = 0;
std::string UserFilesDir;
CompileErrorPlace ShownCompileError;
std::string FailedCompileSource;
