/*
 * Checks that a numeric I/O code gives the same text through the lookup function and through the
 * exception built from it.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"

TEST(PlatformErrors, InOutMessagesAreTheRuntimeTexts)
{
    // A code without a text of its own falls back to its number, so 29 gives "I/O error 29" and
    // even 0 gives "I/O error 0".
    struct Case { int code; std::string message; };
    for (const Case& c : std::vector<Case>{
             {2, "File not found"},
             {3, "Invalid filename"},
             {4, "Too many open files"},
             {5, "File access denied"},
             {100, "Read beyond end of file"},
             {101, "Disk full"},
             {106, "Invalid numeric input"},
             {29, "I/O error 29"},
             {103, "I/O error 103"},
             {0, "I/O error 0"},
         }) {
        EXPECT_EQ(platform::InOutErrorMessage(c.code), c.message) << c.code;
        const platform::InOutError error(c.code);
        EXPECT_EQ(error.code(), c.code);
        EXPECT_EQ(std::string(error.what()), c.message) << c.code;
    }
}
