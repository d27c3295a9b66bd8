#include <cstdlib>

#include <QApplication>
#include <gtest/gtest.h>

#include "support/qt/private_runtime.h"
#include "toolkit/qt/application.h"

// Every test binary runs without a display and with a private runtime folder,
// so it works the same on a desktop and on CI.
int main(int argc, char** argv)
{
    if (!std::getenv("QT_QPA_PLATFORM"))
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    UsePrivateRuntimeFolder();
    ::testing::InitGoogleTest(&argc, argv);
    DurvanApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
