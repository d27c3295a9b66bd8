#pragma once

#include <string>

#include <gtest/gtest.h>

#include "globals/GlobalVar.h"
#include "platform/system.h"
#include "support/fresh_globals.h"
#include "support/temp_folder.h"

inline const std::string Fpc = "/usr/bin/fpc";
inline const std::string RunQuestion = "Kompilacja zakończona sukcesem! Uruchomić program?";

// Skipped where fpc is not installed; each test starts and ends with the
// global paths reset. A fixture that builds on it returns from its SetUp when
// IsSkipped().
class WithFpc : public FreshGlobals {
protected:
    void SetUp() override
    {
        if (!platform::FileExists(Fpc))
            GTEST_SKIP() << "no " << Fpc;
        FreshGlobals::SetUp();
    }
};

// A fresh working folder with the real fpc as the compiler.
class FpcWorkFolder : public WithFpc {
protected:
    void SetUp() override
    {
        WithFpc::SetUp();
        if (IsSkipped())
            return;
        WorkDir = work.path();
        CompilerPath = Fpc;
    }

    TempFolder work;
};
