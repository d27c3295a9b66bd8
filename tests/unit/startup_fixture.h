/*
 * Puts start-up tests on reset globals with an executable path inside their own temporary folder;
 * tear-down replaces that path so later tests don't inherit it.
 */
#pragma once

#include <gtest/gtest.h>

#include "globals/GlobalVar.h"
#include "globals/startup.h"
#include "support/fresh_globals.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

class StartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobalPaths();
        UseExecutablePath(program.File("Durvan"));
    }
    void TearDown() override { UseExecutablePath(""); }

    TempFolder profile;
    TempFolder program;
    ScriptedToolkit ui;
};
