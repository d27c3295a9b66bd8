#pragma once

#include <gtest/gtest.h>

#include "globals/GlobalVar.h"
#include "support/global_paths.h"
#include "support/temp_folder.h"

// Each test starts with the global paths as at start and ends by putting them
// back.
class FreshGlobals : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobalPaths(); }
    void TearDown() override { ResetGlobalPaths(); }
};

// The same with an empty working folder of the test's own.
class FreshWorkFolder : public FreshGlobals {
protected:
    void SetUp() override
    {
        FreshGlobals::SetUp();
        WorkDir = work.path();
    }

    TempFolder work;
};
