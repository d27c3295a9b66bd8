/*
 * Works out a message box by arithmetic on sizes already measured, drawing nothing itself.
 * MeasuresOf turns the look into spacings, which both LayOutBox and BoxTextWrapWidth start from,
 * so wrapping and placing agree on margins and icon room. The wrap width does not depend on the
 * text's size, so it can be asked for first and the text measured within it. BoxClipboardText
 * stands apart and handles only strings.
 */
#include "toolkit/box_layout.h"

#include <algorithm>

namespace toolkit {

namespace {

// The measures of each look, in the box's font (classic) or at the screen's
// dots per inch (strip), as the system's boxes are laid out.
struct Measures {
    int margin, iconGap, rowPadding, bottom, buttonWidth, buttonHeight, buttonGap, stripPadding;
};

Measures MeasuresOf(const BoxContent& content)
{
    const int h = content.lineHeight;
    // All spacings follow the font's height: with lineHeight 13 and a caption 20 wide, a button is
    // 2 * max(20, 26) = 52 wide and 26 high, with gaps of 17.
    if (content.look == BoxLook::Classic) {
        const int width = 2 * std::max(content.captionWidth, 2 * h);
        return {h, h, 2 * h / 3, 2 * h / 3, width, 2 * h, width / 3, 0};
    }
    // Multiplies before dividing, as dpi / 96 in integers would be 1 at 120 dpi; this way 24
    // becomes 30.
    const auto scaled = [&](int pixels) { return pixels * content.dpi / 96; };
    return {scaled(24), scaled(12), scaled(2), 0, std::max(scaled(88), content.captionWidth + 2 * h),
            std::max(scaled(26), h + scaled(10)), scaled(8), scaled(8)};
}

int ButtonsWidth(const BoxContent& content, const Measures& m)
{
    // Gaps lie only between buttons, one fewer than the buttons, so the count must be at least 1.
    return content.buttonCount * m.buttonWidth + (content.buttonCount - 1) * m.buttonGap;
}

int TextLeft(const BoxContent& content, const Measures& m)
{
    return content.iconSize > 0 ? m.margin + content.iconSize + m.iconGap : m.margin;
}

} // namespace

BoxLayout LayOutBox(const BoxContent& content)
{
    const Measures m = MeasuresOf(content);
    const bool strip = content.look == BoxLook::Strip;
    BoxLayout layout;
    const int textLeft = TextLeft(content, m);
    const int rowTop = strip ? m.margin : 0;
    const int rowHeight = std::max(content.iconSize, content.textHeight) + 2 * m.rowPadding;
    // Classic boxes keep a gap's room beside the outer buttons too.
    const int buttonsRoom = strip ? ButtonsWidth(content, m) + 2 * m.stripPadding
                                  : ButtonsWidth(content, m) + 2 * m.buttonGap + m.margin;
    layout.clientWidth = std::max(textLeft + content.textWidth + m.margin, buttonsRoom);
    // Icon and text are both centred on this line, so the shorter of the two sits level with the
    // middle of the taller.
    const int rowMiddle = rowTop + rowHeight / 2;
    if (content.iconSize > 0)
        layout.icon = {m.margin, rowMiddle - content.iconSize / 2, content.iconSize, content.iconSize};
    layout.text = {textLeft, rowMiddle - content.textHeight / 2, content.textWidth, content.textHeight};
    layout.stripTop = rowTop + rowHeight + (strip ? m.margin : 0);
    // stripPadding is 0 in the classic look, so its buttons begin right at stripTop.
    const int buttonsTop = layout.stripTop + m.stripPadding;
    layout.clientHeight = buttonsTop + m.buttonHeight + (strip ? m.stripPadding : m.bottom);
    const int buttonsWidth = ButtonsWidth(content, m);
    // With a classic client width of 200 and two buttons of 52 with a gap of 17, the row is 121
    // wide and starts at 39; the second button is at 108.
    int left = strip ? layout.clientWidth - m.stripPadding - buttonsWidth : (layout.clientWidth - buttonsWidth) / 2;
    for (int i = 0; i < content.buttonCount; ++i) {
        layout.buttons.push_back({left, buttonsTop, m.buttonWidth, m.buttonHeight});
        left += m.buttonWidth + m.buttonGap;
    }
    return layout;
}

int BoxTextWrapWidth(const BoxContent& content, int workAreaWidth)
{
    const Measures m = MeasuresOf(content);
    // Classic boxes wrap at about twenty lines' height; Windows' at a share
    // of the screen.
    const int widest = content.look == BoxLook::Classic
                           ? content.lineHeight * 61 / 3
                           : workAreaWidth * 5 / 8 - TextLeft(content, m) - m.margin;
    // The work area limits a classic box with a large font; the floor of 1 keeps the width
    // positive when icon and margins use up the whole area.
    return std::max(std::min(widest, workAreaWidth - TextLeft(content, m) - m.margin), 1);
}

std::string BoxClipboardText(const std::string& caption, const std::string& text,
                             const std::vector<std::string>& buttonCaptions)
{
    // The layout Windows' own boxes copy, so that a pasted box reads alike.
    const std::string rule = "---------------------------\r\n";
    // Accelerator marks are dropped and three blanks follow each caption: "&Yes" and "&No" give
    // "Yes   No   ".
    std::string buttons;
    for (const std::string& button : buttonCaptions)
        for (char c : button + "   ")
            if (c != '&')
                buttons += c;
    std::string lines;
    // A lone line feed gains a carriage return, while an existing pair is left as it is and not
    // doubled.
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            lines += '\r';
        lines += text[i];
    }
    return rule + caption + "\r\n" + rule + lines + "\r\n" + rule + buttons + "\r\n" + rule;
}

} // namespace toolkit
