/*
 * Holds the one installed toolkit, without owning it, through which the shorthands show their
 * boxes; until one is installed, UI() throws.
 */
#include "toolkit/toolkit.h"

#include <stdexcept>

namespace toolkit {

namespace {
Toolkit* installed = nullptr;
}

Toolkit& UI()
{
    if (!installed)
        throw std::logic_error("no window toolkit installed");
    return *installed;
}

Toolkit* InstallToolkit(Toolkit* toolkit)
{
    Toolkit* previous = installed;
    installed = toolkit;
    return previous;
}

// The low four bits choose the buttons: 0x24 gives 4, a question; 0x30 gives 0, so OK alone.
bool IsQuestion(int flags) { return (flags & 0x0F) == 0x04; }

bool SameBoxKind(int flags, int other)
{
    return (flags & 0xF0) == (other & 0xF0) && IsQuestion(flags) == IsQuestion(other);
}

void WarningMessage(const std::string& text, const std::string& caption)
{
    UI().MessageBox(text, caption, WarningBox);
}

bool AskYesNo(const std::string& text, const std::string& caption)
{
    return UI().MessageBox(text, caption, QuestionBox) == ResultYes;
}

} // namespace toolkit
