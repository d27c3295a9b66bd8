#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/paths.h"

// A place in the source as the compiler counts it: from 1, a column in bytes
// with a tab as one; column 0 when only the row is known.
struct SourcePlace {
    int row = 0;
    int column = 0;
    // The source's line at row, where it could be read: editors that count
    // characters or screen columns get the column converted through it.
    std::optional<std::string> line = std::nullopt;
};

// The column counted another way, from 1: each character as one (UTF-8 when
// the line is valid UTF-8, else one byte each), or as the screen shows it,
// a tab reaching the next multiple of 8. Without the line, the column as it is.
int CharacterColumn(const SourcePlace& place);
int ScreenColumn(const SourcePlace& place);

// The file the editor is to open: the current source, or the other file (a
// unit's, named from WorkDir) the last compile's error was shown in while
// the current source is the one compiled.
std::string ShownErrorFile();
// The place of the error the last compile showed, with its line read from
// that file, while the current source is the one compiled; nothing otherwise.
std::optional<SourcePlace> ShownErrorPlace();

// The arguments that start the editor on file (already made safe as one
// argument) at place. Editors known by their base name get the place in the
// form their own help documents; the name as configured is looked up first,
// then the name of the file it links to. Any other editor, or no place, gets
// the file alone.
std::vector<std::string> EditorArguments(const std::string& editorPath, const std::string& file,
                                         const std::optional<SourcePlace>& place,
                                         platform::PathStyle style = platform::NativePathStyle());

// True for an editor known to show itself in a terminal (nano, vim,
// emacs-nox), looked up as EditorArguments does; "emacs" by its file.
bool EditorNeedsTerminal(const std::string& editorPath, platform::PathStyle style = platform::NativePathStyle());
