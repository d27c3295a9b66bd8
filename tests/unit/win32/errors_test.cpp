/*
 * Checks how Windows error codes become the program's own errors: the text an OsError carries, and
 * the runtime code reported for a failed file operation.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/errors.h"

namespace {

TEST(WindowsErrors, OsErrorCarriesCodeAndTheSystemsText)
{
    const platform::OsError error(ERROR_ACCESS_DENIED);
    EXPECT_EQ(error.code(), ERROR_ACCESS_DENIED);
    const std::string text = platform::SystemErrorText(ERROR_ACCESS_DENIED);
    EXPECT_FALSE(text.empty());
    // The system's own ". \r\n" goes; the error box adds its stop.
    EXPECT_NE(text.back(), '.');
    EXPECT_NE(text.back(), '\n');
    EXPECT_EQ(std::string(error.what()), "System Error.  Code: 5.\r\n" + text);
}

// Codes pass through unchanged, as sharing violation 32 does, except the two for a full disk: 112
// and 39 both become 101, so callers have one number to test for.
TEST(WindowsErrors, SystemCodesAreTheRuntimeCodesButDiskFull)
{
    struct Case { int system, runtime; };
    for (const Case& c : std::vector<Case>{{ERROR_FILE_NOT_FOUND, 2},
                                           {ERROR_PATH_NOT_FOUND, 3},
                                           {ERROR_TOO_MANY_OPEN_FILES, 4},
                                           {ERROR_ACCESS_DENIED, 5},
                                           {ERROR_SHARING_VIOLATION, 32},
                                           {ERROR_DISK_FULL, 101},
                                           {ERROR_HANDLE_DISK_FULL, 101}})
        EXPECT_EQ(platform::InOutCodeFromSystem(c.system), c.runtime) << c.system;
}

} // namespace
