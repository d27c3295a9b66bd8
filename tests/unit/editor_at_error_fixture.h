#pragma once

#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/source_files.h"
#include "globals/GlobalVar.h"
#include "platform/paths.h"
#include "support/environment.h"
#include "support/fake_tool.h"
#include "support/fresh_globals.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

using Words = std::vector<std::string>;

class EditorAtError : public FreshWorkFolder {
protected:
    // What the compile leaves after showing the error at row, column.
    void ErrorShownAt(int row, int column)
    {
        ShownCompileError = {WorkDir + SourceFileName, row, column, 874, "Start.pas(2,6) Fatal: Syntax error"};
    }

    // Starts the stand-in editor of that name through the edit command and
    // returns the arguments it was given.
    Words EditWith(const std::string& editor)
    {
        EditorPath = editor;
        ForgetRecord(editor);
        EditSourceFile();
        const std::optional<ToolRecord> record = WaitForRecord(editor);
        if (!record) {
            ADD_FAILURE() << "the editor did not start";
            return {};
        }
        EXPECT_EQ(record->folder, RealFolder(work.path()));
        return record->arguments;
    }

    // A stand-in editor of that name, in a folder whose name a shell would break up.
    std::string Editor(const std::string& name) const
    {
        return WriteFakeTool(tools, ToolFolder + platform::NativeSeparator() + name);
    }

    // The name as one argument that no editor takes for an option.
    static std::string Protected(const std::string& name) { return "." + std::string(1, platform::NativeSeparator()) + name; }

    static inline const std::string ToolFolder = "my tools; $(touch pwned)";
    TempFolder tools;
    const std::string bin = tools.MakeFolder(ToolFolder);
    // Where a terminal is looked for (POSIX), editors such as nano run in this
    // one: it records how it was asked, then runs the command after its "-e".
    const std::string terminal = tools.WriteScript("terminal", FakeToolBody(XtermRunsItsCommand + "exec \"$@\"\n"));
    const ScopedVariable chosenTerminal{"TERMINAL", terminal};
    ScriptedToolkit ui;
};
