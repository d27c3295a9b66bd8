/*
 * Turns a command id into one call. Ending the program and showing the configuration or About view
 * go to the window's virtual methods; the other commands go to free functions. The window lends
 * its two dialogs, so the same OpenDialog1 serves opening a source file and locating a tool or
 * document. No state is kept here between calls.
 */
#include "main_menu/main_menu.h"

#include "commands/compile.h"
#include "commands/configuration.h"
#include "commands/launcher.h"
#include "report_command/report_command.h"
#include "commands/source_files.h"
#include "commands/tool_location.h"

void RunMainCommand(MainCommand command, MainCommandWindow& window)
{
    // There is no default label: a new MainCommand value without a case here would fall out of the
    // switch and do nothing.
    switch (command) {
    case MainCommand::None: return;
    case MainCommand::NewSourceFile: return NewSourceFile(window.SaveDialog1);
    case MainCommand::OpenSourceFile: return OpenSourceFile(window.OpenDialog1);
    // EndProgram and the two Show methods are private in MainCommandWindow; this function reaches
    // them as its friend.
    case MainCommand::EndProgram: return window.EndProgram();
    case MainCommand::EditSourceFile: return EditSourceFile();
    case MainCommand::Compile: return CompileSourceFile();
    case MainCommand::RunProgram: return RunProgram();
    case MainCommand::CompileReport: return ShowCompileReport();
    case MainCommand::LocateEditor: return LocateTool(LocatedTool::Editor, window.OpenDialog1);
    case MainCommand::LocateCompiler: return LocateTool(LocatedTool::Compiler, window.OpenDialog1);
    case MainCommand::LocateHelpReader: return LocateTool(LocatedTool::HelpReader, window.OpenDialog1);
    case MainCommand::LocateLibraryDoc: return LocateTool(LocatedTool::LibraryDoc, window.OpenDialog1);
    case MainCommand::LocateLanguageDoc: return LocateTool(LocatedTool::LanguageDoc, window.OpenDialog1);
    case MainCommand::LocateCompilerDoc: return LocateTool(LocatedTool::CompilerDoc, window.OpenDialog1);
    case MainCommand::SaveConfiguration: return SaveConfiguration();
    case MainCommand::ShowConfiguration: return window.ShowConfigurationView();
    case MainCommand::LibraryDoc: return OpenReferenceDocument(ReferenceDocument::Library);
    case MainCommand::LanguageDoc: return OpenReferenceDocument(ReferenceDocument::Language);
    case MainCommand::CompilerDoc: return OpenReferenceDocument(ReferenceDocument::Compiler);
    case MainCommand::About: return window.ShowAboutWindow();
    }
}
