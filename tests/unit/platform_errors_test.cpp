/*
 * Checks the wording of errors from two sources: the numbered input and output errors, as a plain
 * message and as an InOutError, and system texts whose insert marks FillSystemInserts replaces or
 * removes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"

TEST(PlatformErrors, InOutMessagesAreTheRuntimeTexts)
{
    struct Case { int code; std::string message; };
    // A number without a text of its own falls back to "I/O error" and the number, and 0 is
    // treated no differently.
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

TEST(PlatformErrors, SystemTextsGetTheirInsertFilledOrCutOut)
{
    struct Case { std::string text, insert, filled; };
    // Only %1 takes the insert. With an empty insert, or for another number, the mark goes
    // together with the blank before it: "with %2!s!." becomes "with.". %12 is read as number
    // twelve, not as %1 and a 2. %% becomes one %, while %n and a % at the end stay as they are.
    for (const Case& c : std::vector<Case>{
             {"Bad EXE format for %1.", "C:\\Programy\\a.exe", "Bad EXE format for C:\\Programy\\a.exe."},
             {"Bad EXE format for %1.", "", "Bad EXE format for."},
             {"%1 is not a valid Win32 application.", "a.exe", "a.exe is not a valid Win32 application."},
             {"The image file %1 is valid, but is for a machine type other than the current machine.", "a.exe",
              "The image file a.exe is valid, but is for a machine type other than the current machine."},
             {"Cannot open %1 with %2!s!.", "a.exe", "Cannot open a.exe with."},
             {"The %12 field", "x", "The field"},
             {"100%% done, %n kept", "x", "100% done, %n kept"},
             {"no inserts", "x", "no inserts"},
             {"ends with %", "x", "ends with %"},
         })
        EXPECT_EQ(platform::FillSystemInserts(c.text, c.insert), c.filled) << c.text;
}
