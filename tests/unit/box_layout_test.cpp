/*
 * Checks the arithmetic of message boxes on given text sizes, so no font or window is needed. One
 * table runs LayOutBox over both looks, compares the rectangles as short strings and then checks
 * bounds that hold for every row. The other tests cover the width at which text wraps and the text
 * a box gives to the clipboard. The tests share no state.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "toolkit/box_layout.h"

using toolkit::BoxContent;
using toolkit::BoxLook;
using toolkit::WindowRect;

namespace {

std::string Text(const WindowRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + " " + std::to_string(r.width) + "x" +
           std::to_string(r.height);
}

// A 12-pixel font (captions "OK" 16 wide, "&Tak" 20, "&Nie" 18) and a 32-pixel icon.
BoxContent Content(BoxLook look, int textWidth, int textHeight, int buttons, int captionWidth = 16, int dpi = 96)
{
    return {look, 12, textWidth, textHeight, 32, buttons, captionWidth, dpi};
}

TEST(BoxLayout, PlacesIconTextAndButtonsAsTheSystemsBoxesDo)
{
    struct Case {
        const char* name;
        BoxContent content;
        int width, height;
        std::string icon, text;
        std::vector<std::string> buttons;
    };
    // In the first row the text starts at 12 + 32 + 12 = 56, the width is 56 + 244 + 12 = 312 and
    // the button is centred at (312 - 48) / 2 = 132. In the question row the buttons and their gap
    // take 48 + 16 + 48 = 112, more than the text, so they decide the width. At 144 dots per inch
    // the left margin of 24 becomes 36, but the icon keeps its 32 pixels.
    for (const Case& c : std::vector<Case>{
             // Measured on Wine's own boxes in the same font.
             {"classic, two lines: Wine's compile error box", Content(BoxLook::Classic, 244, 24, 1), 312, 80,
              "12,8 32x32", "56,12 244x24", {"132,48 48x24"}},
             {"classic, one short line", Content(BoxLook::Classic, 130, 12, 1), 198, 80, "12,8 32x32",
              "56,18 130x12", {"75,48 48x24"}},
             {"classic, taller than the icon: the icon centred on the text", Content(BoxLook::Classic, 200, 60, 1),
              268, 108, "12,22 32x32", "56,8 200x60", {"110,76 48x24"}},
             {"classic question: the text widened to two buttons", Content(BoxLook::Classic, 20, 12, 2, 20), 156,
              80, "12,8 32x32", "56,18 20x12", {"22,48 48x24", "86,48 48x24"}},
             {"strip: the buttons at its right", Content(BoxLook::Strip, 300, 16, 2, 20), 392, 126,
              "24,26 32x32", "68,34 300x16", {"200,92 88x26", "296,92 88x26"}},
             {"strip at 144 dots per inch", Content(BoxLook::Strip, 450, 24, 1, 24, 144), 572, 173,
              "36,39 32x32", "86,43 450x24", {"428,122 132x39"}},
         }) {
        SCOPED_TRACE(c.name);
        const toolkit::BoxLayout layout = toolkit::LayOutBox(c.content);
        EXPECT_EQ(layout.clientWidth, c.width);
        EXPECT_EQ(layout.clientHeight, c.height);
        EXPECT_EQ(Text(layout.icon), c.icon);
        EXPECT_EQ(Text(layout.text), c.text);
        std::vector<std::string> buttons;
        for (const WindowRect& button : layout.buttons)
            buttons.push_back(Text(button));
        // Comparing whole vectors also checks the number of buttons and their order.
        EXPECT_EQ(buttons, c.buttons);
        // Nothing overlaps the buttons or leaves the box.
        EXPECT_LE(layout.text.top + layout.text.height, layout.stripTop);
        EXPECT_LE(layout.icon.top + layout.icon.height, layout.stripTop);
        for (const WindowRect& button : layout.buttons) {
            EXPECT_GE(button.top, layout.stripTop);
            EXPECT_GE(button.left, 0);
            EXPECT_LE(button.left + button.width, layout.clientWidth);
            EXPECT_LE(button.top + button.height, layout.clientHeight);
        }
    }
}

TEST(BoxLayout, TextWrapsWithinTheScreen)
{
    struct Case {
        const char* name;
        BoxContent content;
        int workAreaWidth, wrap;
    };
    // Strip: 1280 * 5 / 8 = 800, less margins and icon of 24 + 32 + 12 + 24 = 92, leaves 708. At
    // 80 the same sum is 50 - 92, below zero, so the result is held at 1. The narrow classic case
    // is 240 - 68 = 172.
    for (const Case& c : std::vector<Case>{
             {"classic: at about twenty lines' height, as Wine's boxes", Content(BoxLook::Classic, 0, 0, 1), 1280, 244},
             {"strip: five eighths of the screen less the margins", Content(BoxLook::Strip, 0, 0, 1), 1280, 708},
             {"a narrow screen cuts the classic width", Content(BoxLook::Classic, 0, 0, 1), 240, 172},
             {"a screen narrower than the margins: one pixel", Content(BoxLook::Strip, 0, 0, 1), 80, 1},
         }) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(toolkit::BoxTextWrapWidth(c.content, c.workAreaWidth), c.wrap);
    }
}

TEST(BoxLayout, CopiedTextHasTheSystemsRulesAndButtonsWithoutAccessMarks)
{
    const std::string rule = "---------------------------\r\n";
    // The caption keeps its leading blank. Three blanks follow each button, the last one too.
    EXPECT_EQ(toolkit::BoxClipboardText(" Kompilacja", "Uruchomić program?", {"&Tak", "&Nie"}),
              rule + " Kompilacja\r\n" + rule + "Uruchomić program?\r\n" + rule + "Tak   Nie   \r\n" + rule);
    // Lines of the text end in CR LF, as the clipboard's text does.
    EXPECT_EQ(toolkit::BoxClipboardText("B", "jeden\ndwa\r\ntrzy", {"OK"}),
              rule + "B\r\n" + rule + "jeden\r\ndwa\r\ntrzy\r\n" + rule + "OK   \r\n" + rule);
}

} // namespace
