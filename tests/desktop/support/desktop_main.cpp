#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <QApplication>
#include <gtest/gtest.h>
#include <unistd.h>

#include "desktop/support/x_session.h"
#include "toolkit/qt/application.h"

// The desktop group's own main: its windows are real X windows under a real
// window manager, so the X session comes up before the application object
// and goes down after it. Listing the tests starts nothing.
int main(int argc, char** argv)
{
    if (!std::getenv("XDG_RUNTIME_DIR")) {
        const auto runtime = std::filesystem::temp_directory_path() / ("durvan-runtime-" + std::to_string(getuid()));
        std::filesystem::create_directories(runtime);
        std::filesystem::permissions(runtime, std::filesystem::perms::owner_all);
        setenv("XDG_RUNTIME_DIR", runtime.c_str(), 1);
    }
    ::testing::InitGoogleTest(&argc, argv);
    if (::testing::GTEST_FLAG(list_tests)) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        return RUN_ALL_TESTS();
    }
    XSession session;
    SetDesktop(&session);
    // Without a server the application still needs a platform; every test then skips.
    setenv("QT_QPA_PLATFORM", session.Ready() ? "xcb" : "offscreen", 1);
    int result = 0;
    {
        DurvanApplication app(argc, argv);
        result = RUN_ALL_TESTS();
    }
    SetDesktop(nullptr);
    return result;
}
