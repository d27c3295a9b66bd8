/*
 * Puts itself in as the toolkit on construction and hands the place back on destruction, so
 * objects that nest must end in reverse order. Boxes are recorded and answered without a user.
 */
#include "timed_boxes.h"

#include "bench_support.h"
#include "platform/process.h"

TimedBoxes::TimedBoxes() : previous_(toolkit::InstallToolkit(this)) {}

TimedBoxes::~TimedBoxes() { toolkit::InstallToolkit(previous_); }

int TimedBoxes::MessageBox(const std::string& text, const std::string& caption, int flags)
{
    // Must be tested before push_back: only the first box since Reset sets the time.
    if (boxes.empty())
        firstBoxNs = bench::NowNs();
    boxes.push_back({text, caption});
    return flags == toolkit::QuestionBox ? toolkit::ResultNo : toolkit::ResultOk;
}

// Returns false with the state untouched, as no file is chosen.
bool TimedBoxes::RunFileDialog(toolkit::FileDialogKind, toolkit::FileDialogState&) { return false; }

bool TimedBoxes::RunFontDialog(toolkit::FontChoice&) { return false; }

toolkit::ProcessWaitResult TimedBoxes::WaitForProcess(platform::WatchedProcess& process,
                                                      const std::string& sourceName, int limitMs)
{
    if (!waitDirectly)
        return previous_->WaitForProcess(process, sourceName, limitMs);
    return process.WaitForExit(limitMs) ? toolkit::ProcessWaitResult::Exited : toolkit::ProcessWaitResult::TimedOut;
}

void TimedBoxes::Reset()
{
    firstBoxNs = 0;
    boxes.clear();
}
