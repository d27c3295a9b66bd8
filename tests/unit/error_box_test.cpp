/*
 * Covers the text and caption of the box that reports an exception: first the two string rules on
 * their own, then a whole report through the scripted toolkit, which records the box.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/native_path.h"
#include "support/scripted_toolkit.h"
#include "toolkit/error_box.h"

namespace {

TEST(ErrorBox, AFullStopIsAddedUnlessTheLastCharacterIsAtMostAPeriod)
{
    struct Case { std::string message, text; };
    // The rule compares character codes. A blank, a dash and a line feed are not above the period
    // (46), so nothing is added; a slash is 47 and does get one. An empty message stays empty.
    for (const Case& c : std::vector<Case>{{"File access denied", "File access denied."},
                                           {"Koniec.", "Koniec."},
                                           {"", ""},
                                           {"trailing blank ", "trailing blank "},
                                           {"ends in a dash -", "ends in a dash -"},
                                           {"ends in a slash /", "ends in a slash /."},
                                           {"System Error.  Code: 2.\r\nNo such file or directory",
                                            "System Error.  Code: 2.\r\nNo such file or directory."},
                                           {"line\r\n", "line\r\n"},
                                           {"Błąd", "Błąd."}})
        EXPECT_EQ(toolkit::ErrorBoxText(c.message), c.text) << c.message;
}

TEST(ErrorBox, TitleIsTheExecutableNameUpToItsFirstPeriod)
{
    struct Case { std::string path, title; };
    // The cut is at the first period, so my.prog.exe gives my. DURVAN is shown as Durvan, while a
    // small first letter stays small.
    for (const Case& c : std::vector<Case>{{"/opt/durvan/Durvan", "Durvan"},
                                           {"/opt/durvan/DURVAN.bin", "Durvan"},
                                           {"/x/unit", "unit"},
                                           {"/x/my.prog.exe", "my"}})
        EXPECT_EQ(toolkit::ApplicationTitle(NativePath(c.path)), c.title) << c.path;
}

TEST(ErrorBox, ExceptionsAreShownInAStopBoxCaptionedWithTheTitle)
{
    ScriptedToolkit ui;
    toolkit::ShowException("File access denied");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "File access denied.");
    EXPECT_EQ(ui.boxes[0].caption, "unit");
    EXPECT_EQ(ui.boxes[0].flags, 0x10);
}

} // namespace
