/*
 * Checks how a font is chosen for the report, against a toolkit with scripted answers.
 * ChooseReportFont is handed nothing but the shown face, so the scripted toolkit must be set up
 * before the call. It records the dialog runs, and those records are compared afterwards.
 */
#include <optional>

#include <gtest/gtest.h>

#include "commands/report_font.h"
#include "support/scripted_toolkit.h"

namespace {

toolkit::FontChoice Font(const char* family, int pointSize, bool bold = false)
{
    toolkit::FontChoice font;
    font.family = family;
    font.pointSize = pointSize;
    font.bold = bold;
    return font;
}

// Both front ends open the dialog on the face their report shows, and keep
// nothing of a cancelled run.
TEST(ReportFont, TheDialogOpensOnTheShownFaceOfferingFixedPitchOnes)
{
    ScriptedToolkit ui;
    // Answers are used in the order they are queued: the first run is cancelled and gives no
    // value, the second confirms size 20, beyond the 14 offered.
    ui.CancelFont();
    ui.ConfirmFont(Font("DejaVu Sans Mono", 20, true));
    const toolkit::FontChoice shown = Font("Liberation Mono", 9);

    EXPECT_FALSE(ChooseReportFont(shown).has_value());
    const std::optional<toolkit::FontChoice> chosen = ChooseReportFont(shown);

    ASSERT_EQ(ui.fontRuns.size(), 2u);
    for (const toolkit::FontChoice& run : ui.fontRuns) {
        EXPECT_EQ(run.family, "Liberation Mono") << "not the last choice, nor a default";
        EXPECT_EQ(run.pointSize, 9);
        EXPECT_TRUE(run.fixedPitchOnly);
        EXPECT_EQ(run.minSize, 6);
        EXPECT_EQ(run.maxSize, 14);
    }
    ASSERT_TRUE(chosen);
    EXPECT_EQ(chosen->family, "DejaVu Sans Mono");
    EXPECT_EQ(chosen->pointSize, 20) << "the sizes given to the dialog bound nothing";
    EXPECT_TRUE(chosen->bold);
}

} // namespace
