#pragma once

#include <gtest/gtest.h>

// The base of every desktop test: skips, saying why, where the test binary's
// X server or window manager could not be started.
class DesktopTest : public ::testing::Test {
protected:
    void SetUp() override;
};
