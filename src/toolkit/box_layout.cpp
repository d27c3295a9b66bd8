#include "toolkit/box_layout.h"

#include <algorithm>

namespace toolkit {

namespace {

int ButtonsWidth(const BoxContent& content)
{
    return content.buttonCount * content.buttonWidth + (content.buttonCount - 1) * content.spacing;
}

int TextLeft(const BoxContent& content)
{
    const int margin = 2 * content.spacing;
    return content.iconSize > 0 ? margin + content.iconSize + margin : margin;
}

} // namespace

BoxLayout LayOutBox(const BoxContent& content)
{
    const int margin = 2 * content.spacing;
    BoxLayout layout;
    const int textLeft = TextLeft(content);
    const int rowHeight = std::max(content.iconSize, content.textHeight);
    layout.clientWidth =
        std::max(textLeft + content.textWidth + margin, ButtonsWidth(content) + 2 * margin);
    if (content.iconSize > 0)
        layout.icon = {margin, margin + (rowHeight - content.iconSize) / 2, content.iconSize, content.iconSize};
    layout.text = {textLeft, margin + (rowHeight - content.textHeight) / 2, content.textWidth, content.textHeight};
    layout.stripTop = margin + rowHeight + margin;
    const int buttonsTop = layout.stripTop + (content.buttonsAtRight ? content.spacing + content.spacing / 2 : 0);
    layout.clientHeight = buttonsTop + content.buttonHeight +
                          (content.buttonsAtRight ? content.spacing + content.spacing / 2 : margin);
    int left = content.buttonsAtRight ? layout.clientWidth - margin - ButtonsWidth(content)
                                      : (layout.clientWidth - ButtonsWidth(content)) / 2;
    for (int i = 0; i < content.buttonCount; ++i) {
        layout.buttons.push_back({left, buttonsTop, content.buttonWidth, content.buttonHeight});
        left += content.buttonWidth + content.spacing;
    }
    return layout;
}

int BoxTextWrapWidth(const BoxContent& content, int workAreaWidth)
{
    const int margin = 2 * content.spacing;
    const int widest = workAreaWidth * 2 / 3 - TextLeft(content) - margin;
    const int buttons = ButtonsWidth(content) + 2 * margin - TextLeft(content) - margin;
    return std::max({widest, buttons, 1});
}

std::string BoxClipboardText(const std::string& caption, const std::string& text,
                             const std::vector<std::string>& buttonCaptions)
{
    // The layout Windows' own boxes copy, so that a pasted box reads alike.
    const std::string rule = "---------------------------\r\n";
    std::string buttons;
    for (const std::string& button : buttonCaptions)
        for (char c : button + "   ")
            if (c != '&')
                buttons += c;
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            lines += '\r';
        lines += text[i];
    }
    return rule + caption + "\r\n" + rule + lines + "\r\n" + rule + buttons + "\r\n" + rule;
}

} // namespace toolkit
