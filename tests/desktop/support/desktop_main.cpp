#include <cstdlib>

#include <QApplication>
#include <gtest/gtest.h>

#include "desktop/support/desktop_session.h"
#include "support/qt/private_runtime.h"
#include "support/x/x_session.h"
#include "toolkit/qt/application.h"

// The desktop group's own main: its windows are real X windows under a real
// window manager, so the X session comes up before the application object
// and goes down after it. Listing the tests starts nothing.
int main(int argc, char** argv)
{
    UsePrivateRuntimeFolder();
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
