#pragma once

#include <string>

#include <gtest/gtest.h>

#include "globals/GlobalVar.h"
#include "platform/system.h"
#include "support/temp_folder.h"

inline const std::string Fpc = "/usr/bin/fpc";
inline const std::string RunQuestion = "Kompilacja zakończona sukcesem! Uruchomić program?";

// A fresh working folder with the real fpc as the compiler; skipped where fpc
// is not installed. A fixture that builds on it returns from its SetUp when
// IsSkipped().
class FpcWorkFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        if (!platform::FileExists(Fpc))
            GTEST_SKIP() << "no " << Fpc;
        ResetGlobalPaths();
        WorkDir = work.path();
        CompilerPath = Fpc;
    }
    void TearDown() override { ResetGlobalPaths(); }

    TempFolder work;
};
