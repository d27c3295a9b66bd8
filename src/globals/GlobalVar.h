#pragma once

#include <cstddef>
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
// The configuration file read at start-up or last saved; empty: neither yet.
extern std::string ConfigFilePath;
extern double LogWaitStart;          // days
// Durvan's own folder for this user's files (the compiler's Polish messages),
// ending with a separator; empty: none, and the compiler keeps its own messages.
extern std::string UserFilesDir;

// What the last compile's box showed, so that the editor and the report can
// go there. Empty unless that box named a line of the log; forgotten when a
// compile starts and when another source file becomes current.
struct CompileErrorPlace {
    std::string source;       // WorkDir + SourceFileName as compiled; empty: nothing shown
    int row = 0;              // in the source, from 1; 0: the line named no position
    int column = 0;           // from 1; 0: the line named a row only
    std::size_t logLine = 0;  // the log's line that was shown, from 1
    std::string logText;      // that line as read, before it was cut
    std::string file;         // the other file the place is in (a unit), as named from WorkDir; empty: the source
};
extern CompileErrorPlace ShownCompileError;
// WorkDir + SourceFileName of the last compile that made no program; empty
// once a compile succeeds. Its program, if any, is from an older text.
extern std::string FailedCompileSource;
