/*
 * Builds the text and caption of the stop box for an exception and shows it through the toolkit's
 * UI.
 */
#include "toolkit/error_box.h"

#include <cctype>

#include "platform/paths.h"
#include "platform/system.h"
#include "toolkit/toolkit.h"

namespace toolkit {

std::string ErrorBoxText(const std::string& message)
{
    // Without the cast, a last byte of 0x80 or more could be negative where char is signed and
    // would count as below '.'.
    if (message.empty() || static_cast<unsigned char>(message.back()) <= '.')
        return message;
    return message + ".";
}

std::string ApplicationTitle(const std::string& executablePath)
{
    std::string title = platform::FileNamePart(executablePath);
    // DURVAN.EXE becomes DURVAN here and Durvan below; a name without a period is kept whole.
    title = title.substr(0, title.find('.'));
    for (std::size_t i = 1; i < title.size(); ++i)
        title[i] = static_cast<char>(std::tolower(static_cast<unsigned char>(title[i])));
    return title;
}

} // namespace toolkit

namespace toolkit {

void ShowException(const std::string& message)
{
    UI().MessageBox(ErrorBoxText(message), ApplicationTitle(platform::ExecutablePath()), StopBox);
}

} // namespace toolkit
