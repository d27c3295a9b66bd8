#pragma once

namespace toolkit { class FileDialog; }

// Lets the user name a new source file; a name not yet taken gets the skeleton.
void NewSourceFile(toolkit::FileDialog& saveDialog);
// Writes the five-line program skeleton to WorkDir + SourceFileName, only when
// no file of that name exists; a file that cannot be created is left alone.
void CreateSourceTemplate();
// Lets the user pick a source file, then offers to start the editor on it.
void OpenSourceFile(toolkit::FileDialog& openDialog);
// Starts the editor on the current source file.
void EditSourceFile();
