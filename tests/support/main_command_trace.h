#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "main_menu/main_menu.h"
#include "globals/GlobalVar.h"
#include "support/fake_tool.h"
#include "support/native_path.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

// What each command of the main menu's table leaves behind, so that a test can
// tell which command a dispatch, a menu item, a button or a shortcut reached.
// Written once: the core's test runs each command, each front end's test fires
// each of its controls, and both check against it.
struct CommandTrace {
    std::string windowCall;   // asked of the window itself
    std::string dialogTitle;  // a file dialog with this title ran
    std::string tool;         // this stand-in tool started ...
    std::vector<std::string> arguments;  // ... with these arguments
    std::string box;          // a box with this text came up
    bool saved = false;       // the configuration file was written
};

// What a window's controls can be told apart by here: what only the window
// does (end, show a window) and the save, which writes beside the program,
// are left to each window's own tests.
inline bool TracedInTheWindow(MainCommand command)
{
    switch (command) {
    case MainCommand::None:
    case MainCommand::EndProgram:
    case MainCommand::CompileReport:
    case MainCommand::ShowConfiguration:
    case MainCommand::About:
    case MainCommand::SaveConfiguration: return false;
    default: return true;
    }
}

// A work folder and three stand-in tools, for the global paths.
class CommandTools {
public:
    // Points the global paths at them (after a fixture has reset the paths).
    void Use() const
    {
        WorkDir = work.path();
        EditorPath = editor;
        CompilerPath = compiler;
        HelpReaderPath = reader;
        LibraryDocPath = NativePath("/docs/rtl.pdf");
        LanguageDocPath = NativePath("/docs/ref.pdf");
        CompilerDocPath = NativePath("/docs/user.pdf");
    }

    CommandTrace Expected(MainCommand command) const
    {
        using C = MainCommand;
        switch (command) {
        case C::None: return {};
        case C::NewSourceFile: return {"", "Utwórz nowy plik"};
        case C::OpenSourceFile: return {"", "Czytaj plik programu"};
        case C::EndProgram: return {"end"};
        case C::EditSourceFile: return {"", "", editor, {"Start.pas"}};
        // The stand-in compiler writes no log.
        case C::Compile: return {"", "", compiler, {"Start.pas", "-vv"}, "Nie można skompilować: Start.pas"};
        case C::RunProgram:
            return {"", "", "", {}, "Nie można odnaleźć pliku: " + work.File(NativeExecutableName("Start"))};
        // The window in front first, then the box over it: no compile made a log.
        case C::CompileReport: return {"report", "", "", {}, "Nie można odnaleźć pliku raportu: fpcdebug.txt"};
        case C::LocateEditor: return {"", "Poszukiwanie edytora tekstu"};
        case C::LocateCompiler: return {"", "Poszukiwanie kompilatora Pascala"};
        case C::LocateHelpReader: return {"", "Program wyswietlający pliki pomocy"};
        case C::LocateLibraryDoc: return {"", "Poszukiwanie opisu bibliotek Pascala"};
        case C::LocateLanguageDoc: return {"", "Poszukiwanie opisu języka Pascal"};
        case C::LocateCompilerDoc: return {"", "Poszukiwanie opisu kompilatora"};
        case C::SaveConfiguration: return {.saved = true};
        case C::ShowConfiguration: return {"configuration"};
        case C::LibraryDoc: return {"", "", reader, {LibraryDocPath}};
        case C::LanguageDoc: return {"", "", reader, {LanguageDocPath}};
        case C::CompilerDoc: return {"", "", reader, {CompilerDocPath}};
        case C::About: return {"about"};
        }
        return {};
    }

    // Forgets what the last command left, for the next one.
    void Forget(ScriptedToolkit& ui) const
    {
        ui.dialogs.clear();
        ui.boxes.clear();
        for (const std::string& tool : {editor, reader, compiler})
            ForgetRecord(tool);
    }

    // The dialogs, boxes and started tools against what the command leaves;
    // what only the window does is for the caller to check.
    void ExpectReached(const CommandTrace& want, const ScriptedToolkit& ui) const
    {
        if (!want.dialogTitle.empty()) {
            ASSERT_EQ(ui.dialogs.size(), 1u);
            EXPECT_EQ(ui.dialogs[0].before.title, want.dialogTitle);
        } else {
            EXPECT_TRUE(ui.dialogs.empty()) << ui.dialogs[0].before.title;
        }
        if (!want.tool.empty()) {
            const std::optional<ToolRecord> record = WaitForRecord(want.tool);
            ASSERT_TRUE(record) << "no program started" << (ui.boxes.empty() ? "" : ": " + ui.boxes[0].text);
            EXPECT_EQ(record->arguments, want.arguments);
        }
        if (!want.box.empty()) {
            ASSERT_EQ(ui.boxes.size(), 1u);
            EXPECT_EQ(ui.boxes[0].text, want.box);
        } else {
            EXPECT_TRUE(ui.boxes.empty()) << ui.boxes[0].text;
        }
    }

    TempFolder work;
    TempFolder tools;
    const std::string editor = WriteFakeTool(tools, "edit");
    const std::string reader = WriteFakeTool(tools, "read");
    const std::string compiler = WriteFakeTool(tools, "fpc");
};
