#pragma once

#include <string>

#include "platform/paths.h"

namespace toolkit { class FileDialog; }

enum class ReferenceDocument { Library, Language, Compiler };
enum class LocatedTool { Editor, Compiler, HelpReader, LibraryDoc, LanguageDoc, CompilerDoc };

// Starts the help reader on the document's stored path; an empty path gives
// the reader no argument at all.
void OpenReferenceDocument(ReferenceDocument document);

// How the location dialog of a tool is set up, from the tool's current path.
struct LocationDialogSettings {
    std::string title;
    std::string filter;
    std::string defaultExtension;
    std::string initialFileName;
    std::string initialFolder;
    bool refreshesStatusBar;
};
LocationDialogSettings LocationSettings(LocatedTool tool, platform::PathStyle style = platform::NativePathStyle());
// The global path that a location command sets.
std::string& LocatedPath(LocatedTool tool);

// Lets the user choose the tool's file; a cancel keeps the old path.
void LocateTool(LocatedTool tool, toolkit::FileDialog& openDialog);
