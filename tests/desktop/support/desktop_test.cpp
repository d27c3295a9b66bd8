/*
 * Skips with the session's Problem() unless it is Ready; SetDesktop must have run before.
 */
#include "desktop/support/desktop_test.h"

#include "desktop/support/desktop_session.h"
#include "support/x/x_session.h"

void DesktopTest::SetUp()
{
    if (!Desktop().Ready())
        GTEST_SKIP() << "no X server with a window manager for the desktop tests: " << Desktop().Problem();
}
