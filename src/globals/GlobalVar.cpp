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

void ResetGlobalPaths()
{
    EditorPath.clear();
    CompilerPath.clear();
    SourceFileName = "Start.pas";
    WorkDir.clear();
    LibraryDocPath.clear();
    LanguageDocPath.clear();
    CompilerDocPath.clear();
    HelpReaderPath.clear();
    ProgramDir.clear();
    ConfigFileName = "Durvan.par";
    ConfigFilePath.clear();
    LogWaitStart = 0;
    UserFilesDir.clear();
    ShownCompileError = {};
    FailedCompileSource.clear();
}
