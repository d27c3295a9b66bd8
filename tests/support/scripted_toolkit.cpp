/*
 * Takes over as toolkit and status panel view when made, and hands both back when destroyed. Boxes
 * and dialogs are recorded first, then answered from the front of their queue, so a test queues
 * its answers beforehand, in the order the code will ask. Waits run on the real process, with
 * stopAfterMs playing the user.
 */
#include "support/scripted_toolkit.h"

#include "platform/process.h"

ScriptedToolkit::ScriptedToolkit()
    : previous_(toolkit::InstallToolkit(this)), previousPanels_(toolkit::ShowStatusPanelsIn(this))
{
}

ScriptedToolkit::~ScriptedToolkit()
{
    toolkit::InstallToolkit(previous_);
    // A window made after it may have taken the panels over; it keeps them.
    if (toolkit::StatusPanelView* shown = toolkit::ShowStatusPanelsIn(previousPanels_); shown != this)
        toolkit::ShowStatusPanelsIn(shown);
}

int ScriptedToolkit::MessageBox(const std::string& text, const std::string& caption, int flags)
{
    boxes.push_back({text, caption, flags});
    if (!boxAnswers.empty()) {
        const int answer = boxAnswers.front();
        boxAnswers.pop_front();
        return answer;
    }
    // Only the low four bits of flags choose the default: 0x24 gives No, 0x21 gives OK.
    return (flags & 0x0F) == 0x04 ? toolkit::ResultNo : toolkit::ResultOk;
}

bool ScriptedToolkit::RunFileDialog(toolkit::FileDialogKind kind, toolkit::FileDialogState& state)
{
    dialogs.push_back({kind, state});
    // An empty queue cancels too. A queued cancel must still be popped, or it would answer each
    // later dialog as well; state stays as it was.
    if (dialogAnswers.empty() || !dialogAnswers.front().path) {
        if (!dialogAnswers.empty())
            dialogAnswers.pop_front();
        return false;
    }
    const DialogAnswer answer = dialogAnswers.front();
    dialogAnswers.pop_front();
    state.fileName = *answer.path;
    if (answer.filterIndex > 0)
        state.filterIndex = answer.filterIndex;
    return true;
}

bool ScriptedToolkit::RunFontDialog(toolkit::FontChoice& font)
{
    fontRuns.push_back(font);
    if (fontAnswers.empty())
        return false;
    const std::optional<toolkit::FontChoice> answer = fontAnswers.front();
    fontAnswers.pop_front();
    if (!answer)
        return false;
    font.family = answer->family;
    font.pointSize = answer->pointSize;
    font.bold = answer->bold;
    font.italic = answer->italic;
    font.styleName = answer->styleName;
    font.underline = answer->underline;
    font.strikeOut = answer->strikeOut;
    return true;
}

toolkit::ProcessWaitResult ScriptedToolkit::WaitForProcess(platform::WatchedProcess& process,
                                                           const std::string& sourceName, int limitMs)
{
    waitedFor.push_back(sourceName);
    toolkit::ProcessWaitResult result = toolkit::ProcessWaitResult::Exited;
    // With stopAfterMs 50 and limitMs 1000, a process still running after 50 ms is stopped. A
    // stopAfterMs equal to or above the limit has no effect: the wait ends as TimedOut, and the
    // process is not stopped here.
    if (stopAfterMs && *stopAfterMs < limitMs) {
        if (!process.WaitForExit(*stopAfterMs)) {
            process.Stop();
            result = toolkit::ProcessWaitResult::StoppedByUser;
        }
    } else if (!process.WaitForExit(limitMs)) {
        result = toolkit::ProcessWaitResult::TimedOut;
    }
    waitResults.push_back(result);
    return result;
}

void ScriptedToolkit::ShowStatusPanels(const toolkit::StatusPanelTexts& texts)
{
    statusPanels = {texts.file, texts.compiler, texts.editor};
    statusFileTip = texts.fileTip;
    ++statusUpdates;
}
