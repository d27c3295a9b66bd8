#pragma once

#include <string>

#include "platform/paths.h"

namespace toolkit { class FileDialog; }

// How the new-file and open-file dialogs are set up; the working folder is
// their initial folder.
struct SourceDialogSettings {
    std::string title;
    std::string filter;
    std::string defaultExtension;
};
SourceDialogSettings NewSourceSettings(platform::PathStyle style = platform::NativePathStyle());
SourceDialogSettings OpenSourceSettings(platform::PathStyle style = platform::NativePathStyle());

// Lets the user name a new source file; a name not yet taken gets the skeleton.
void NewSourceFile(toolkit::FileDialog& saveDialog);
// Writes the five-line program skeleton to WorkDir + SourceFileName, only when
// no file of that name exists; a file that cannot be created is left alone.
void CreateSourceTemplate();
// Lets the user pick a source file, then offers to start the editor on it.
void OpenSourceFile(toolkit::FileDialog& openDialog);
// Starts the editor on the current source file, at the error the last
// compile showed in it when the editor is known to take a place.
void EditSourceFile();
