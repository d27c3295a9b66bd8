/*
 * Lets tests load and save the configuration against two temporary folders, one as the program
 * folder and one as the user's settings folder. Set-up resets the global paths, names an
 * executable in the program folder, then derives the program folder from that name, in this order.
 * Tests write and read the six globals as arrays in the order of the file's lines, and can list
 * the temporary files a save left behind.
 */
#pragma once

#include <array>
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "globals/GlobalVar.h"
#include "globals/startup.h"
#include "support/environment.h"
#include "support/fresh_globals.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

inline std::array<std::string, 6> ConfiguredValues()
{
    return {EditorPath, CompilerPath, LibraryDocPath, LanguageDocPath, CompilerDocPath, HelpReaderPath};
}

inline void SetConfiguredValues(const std::array<std::string, 6>& values)
{
    EditorPath = values[0];
    CompilerPath = values[1];
    LibraryDocPath = values[2];
    LanguageDocPath = values[3];
    CompilerDocPath = values[4];
    HelpReaderPath = values[5];
}

class ConfigFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobalPaths();
        UseExecutablePath(folder.File("Durvan"));
        FindProgramDir();
    }
    void TearDown() override { UseExecutablePath(""); }

    std::string ConfigPath() const { return folder.File("Durvan.par"); }
    std::string UserFile() const { return settings.File("durvan/Durvan.par"); }

    TempFolder folder;
    // The user's own settings folder, so that no real one is ever read.
    TempFolder settings;
    // Initializers run in declaration order, so settings must stand above these two; substr cuts
    // the closing separator off its path.
    ScopedVariable configHome{"XDG_CONFIG_HOME", settings.path().substr(0, settings.path().size() - 1)};
    ScopedVariable appData{"APPDATA", settings.path().substr(0, settings.path().size() - 1)};
    ScriptedToolkit ui;
};

// The files a save left in folder beside its configuration: the temporary
// ones it writes are named after the file, starting with a dot.
inline std::vector<std::string> LeftTemporaries(const TempFolder& folder, const std::string& name = "Durvan.par")
{
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(Utf8Path(folder.path()))) {
        const std::string file = Utf8String(entry.path().filename());
        if (file.starts_with("." + name))
            left.push_back(file);
    }
    return left;
}

// None is empty, so a value that a load emptied differs from one it left alone.
inline const std::array<std::string, 6> kEarlier{"e", "c", "l", "g", "d", "h"};
