// One fresh Durvan process opens "Kompletny raport kompilacji" on the compile
// log of its working folder: the time to the first painted screen of the log
// and the memory it took, against the state just before; how long the window
// went without answering while the rest loaded (the longest wait of a zero
// timer between two turns of the event loop, which is also what answers the
// window manager's ping); then what a user does next on it: F8 from the top,
// a search from the find bar that finds nothing (the whole log and round the
// end, with its longest wait too), "Tylko komunikaty" on.
#include <algorithm>
#include <cstdio>
#include <functional>

#include <QEventLoop>
#include <QTimer>

#include "bench_support.h"
#include "first_frame.h"
#include "no_boxes.h"
#include "toolkit/qt/application.h"
#include "windows/qt/Raport_Unit.h"
#include "windows/qt/forms.h"
#include "windows/qt/report_view.h"
#include "globals/startup_error.h"

namespace {

// A zero timer's longest wait between two turns of the event loop, from its start.
class LongestWait {
public:
    LongestWait()
    {
        tick_.setInterval(0);
        QObject::connect(&tick_, &QTimer::timeout, [this] {
            const std::int64_t now = bench::NowNs();
            longest_ = std::max(longest_, now - last_);
            last_ = now;
            if (done_ && done_())
                loop_.quit();
        });
    }
    void Start()
    {
        last_ = bench::NowNs();
        longest_ = 0;
        tick_.start();
    }
    // Turns the event loop until done says so.
    void RunUntil(std::function<bool()> done)
    {
        done_ = std::move(done);
        if (!done_())
            loop_.exec();
        done_ = nullptr;
    }
    double Ms() const { return bench::Ms(std::max(longest_, bench::NowNs() - last_)); }

private:
    QTimer tick_;
    // Its own loop: ending the application's would close the windows.
    QEventLoop loop_;
    std::int64_t last_ = 0;
    std::int64_t longest_ = 0;
    std::function<bool()> done_;
};

} // namespace

int main(int argc, char** argv)
{
    DurvanApplication app(argc, argv);
    NoBoxes noBoxes;
    CreateForms();
    if (!PrepareWorkDirOrExplain()) {
        DestroyForms();
        return 1;
    }
    ReportView& view = *Raport_Form->Memo1;
    const long peakBefore = bench::StatusKiB("VmHWM");
    const long residentBefore = bench::StatusKiB("VmRSS");
    QEventLoop firstScreen;
    FirstFrame frame(view.viewport(), [&] { return view.Rows().RowCount() > 0; }, &firstScreen);
    LongestWait wait;
    // The command itself is the first wait.
    wait.Start();
    const std::int64_t startNs = bench::NowNs();
    ShowCompileReport();
    firstScreen.exec();
    wait.RunUntil([&] { return !view.Loading(); });
    const double loadWaitMs = wait.Ms();
    const std::int64_t loadedNs = bench::NowNs();
    const long peakAfter = bench::StatusKiB("VmHWM");
    const long residentAfter = bench::StatusKiB("VmRSS");
    const auto timedMs = [](auto action) {
        const std::int64_t start = bench::NowNs();
        action();
        return bench::Ms(bench::NowNs() - start);
    };
    const double nextMessageMs = timedMs([&] { view.GoToNextMessage(); });
    const double findMs = timedMs([&] {
        wait.Start();
        view.StartFind(QStringLiteral("nowhere in the log"), true);
        wait.RunUntil([&] { return !view.Finding(); });
    });
    const double findWaitMs = wait.Ms();
    const double messagesOnlyMs = timedMs([&] { view.SetMessagesOnly(true); });
    std::printf("loaded_ms=%.3f shown_ms=%.3f lines=%lld hwm_before_kib=%ld hwm_after_kib=%ld "
                "rss_before_kib=%ld rss_after_kib=%ld next_message_ms=%.3f find_ms=%.3f messages_only_ms=%.3f "
                "load_wait_ms=%.3f find_wait_ms=%.3f\n",
                bench::Ms(loadedNs - startNs), bench::Ms(frame.doneNs() - startNs),
                static_cast<long long>(view.LineCount()), peakBefore, peakAfter, residentBefore, residentAfter,
                nextMessageMs, findMs, messagesOnlyMs, loadWaitMs, findWaitMs);
    DestroyForms();
    return frame.doneNs() ? 0 : 3;
}
