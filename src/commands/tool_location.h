#pragma once

namespace toolkit { class FileDialog; }

enum class ReferenceDocument { Library, Language, Compiler };
enum class LocatedTool { Editor, Compiler, HelpReader, LibraryDoc, LanguageDoc, CompilerDoc };

void OpenReferenceDocument(ReferenceDocument document);
void LocateTool(LocatedTool tool, toolkit::FileDialog& openDialog);
