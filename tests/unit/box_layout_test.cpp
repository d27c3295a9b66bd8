#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/box_layout.h"

using toolkit::BoxContent;
using toolkit::BoxRect;

namespace {

std::string Text(const BoxRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// Sizes at 96 dots per inch: a 32-pixel icon, 88x26 buttons, spacing 7 (margins 14).
BoxContent Content(int textWidth, int textHeight, int buttons, bool atRight)
{
    return {textWidth, textHeight, 32, buttons, 88, 26, 7, atRight};
}

TEST(BoxLayout, PlacesIconTextAndButtons)
{
    struct Case {
        const char* name;
        BoxContent content;
        int width, height;
        std::string icon, text;
        std::vector<std::string> buttons;
    };
    for (const Case& c : std::vector<Case>{
             {"one line beside the icon: the text centred on it, one button centred", Content(300, 13, 1, false), 374,
              100, "14,14 32x32", "60,23 300x13", {"143,60 88x26"}},
             {"three lines, taller than the icon: the icon centred on them", Content(300, 52, 1, false), 374, 120,
              "14,24 32x32", "60,14 300x52", {"143,80 88x26"}},
             {"a short text is widened to the buttons, two at the right on a strip", Content(40, 13, 2, true), 211,
              106, "14,14 32x32", "60,23 40x13", {"14,70 88x26", "109,70 88x26"}},
             {"a long text: the buttons at the right end", Content(500, 13, 2, true), 574, 106, "14,14 32x32",
              "60,23 500x13", {"377,70 88x26", "472,70 88x26"}},
         }) {
        SCOPED_TRACE(c.name);
        const toolkit::BoxLayout layout = toolkit::LayOutBox(c.content);
        EXPECT_EQ(layout.clientWidth, c.width);
        EXPECT_EQ(layout.clientHeight, c.height);
        EXPECT_EQ(Text(layout.icon), c.icon);
        EXPECT_EQ(Text(layout.text), c.text);
        std::vector<std::string> buttons;
        for (const BoxRect& button : layout.buttons)
            buttons.push_back(Text(button));
        EXPECT_EQ(buttons, c.buttons);
        // Nothing overlaps the strip or leaves the box.
        EXPECT_LE(layout.text.top + layout.text.height, layout.stripTop);
        EXPECT_LE(layout.icon.top + layout.icon.height, layout.stripTop);
        for (const BoxRect& button : layout.buttons) {
            EXPECT_GE(button.top, layout.stripTop);
            EXPECT_LE(button.left + button.width, layout.clientWidth);
            EXPECT_LE(button.top + button.height, layout.clientHeight);
        }
    }
}

TEST(BoxLayout, TextWrapsAtTwoThirdsOfTheWorkAreaButNotNarrowerThanTheButtons)
{
    // 1280 * 2 / 3 = 853, less the text's left (60) and right margin (14).
    EXPECT_EQ(toolkit::BoxTextWrapWidth(Content(0, 0, 1, false), 1280), 779);
    // On a tiny screen the two buttons still fit beside each other.
    const BoxContent two = Content(0, 0, 2, true);
    const int wrap = toolkit::BoxTextWrapWidth(two, 200);
    BoxContent laidOut = two;
    laidOut.textWidth = wrap;
    EXPECT_EQ(toolkit::LayOutBox(laidOut).clientWidth, 2 * 88 + 7 + 2 * 14);
}

TEST(BoxLayout, CopiedTextHasTheSystemsRulesAndButtonsWithoutAccessMarks)
{
    const std::string rule = "---------------------------\r\n";
    EXPECT_EQ(toolkit::BoxClipboardText(" Kompilacja", "Uruchomić program?", {"&Tak", "&Nie"}),
              rule + " Kompilacja\r\n" + rule + "Uruchomić program?\r\n" + rule + "Tak   Nie   \r\n" + rule);
    // Lines of the text end in CR LF, as the clipboard's text does.
    EXPECT_EQ(toolkit::BoxClipboardText("B", "jeden\ndwa\r\ntrzy", {"OK"}),
              rule + "B\r\n" + rule + "jeden\r\ndwa\r\ntrzy\r\n" + rule + "OK   \r\n" + rule);
}

} // namespace
