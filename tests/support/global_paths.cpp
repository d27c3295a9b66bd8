/*
 * Assigns the globals one by one, so a new one carries its value from test to test until it gets a
 * line here; two file names restart non-empty.
 */
#include "support/global_paths.h"

#include "globals/GlobalVar.h"
#include "report_command/report_command.h"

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
    LastReportName.clear();
}
