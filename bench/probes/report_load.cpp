// One fresh Durvan process opens "Kompletny raport kompilacji" on the compile
// log of its working folder: the time to the first painted screen of the log
// and the memory it took, against the state just before; then what a user
// does next on it: F8 from the top, a search that finds nothing (the whole
// log and round the end), "Tylko komunikaty" on.
#include <cstdio>

#include "bench_support.h"
#include "first_frame.h"
#include "no_boxes.h"
#include "toolkit/qt/application.h"
#include "windows/Raport_Unit.h"
#include "windows/forms.h"
#include "windows/report_view.h"
#include "globals/startup_error.h"

int main(int argc, char** argv)
{
    DurvanApplication app(argc, argv);
    NoBoxes noBoxes;
    CreateForms();
    if (!PrepareWorkDirOrExplain()) {
        DestroyForms();
        return 1;
    }
    const long peakBefore = bench::StatusKiB("VmHWM");
    const long residentBefore = bench::StatusKiB("VmRSS");
    FirstFrame frame(Raport_Form->Memo1->viewport());
    const std::int64_t startNs = bench::NowNs();
    ShowCompileReport();
    const std::int64_t loadedNs = bench::NowNs();
    app.exec();
    const long peakAfter = bench::StatusKiB("VmHWM");
    const long residentAfter = bench::StatusKiB("VmRSS");
    ReportView& view = *Raport_Form->Memo1;
    const auto timedMs = [](auto action) {
        const std::int64_t start = bench::NowNs();
        action();
        return bench::Ms(bench::NowNs() - start);
    };
    const double nextMessageMs = timedMs([&] { view.GoToNextMessage(); });
    const double findMs = timedMs([&] { view.Find(QStringLiteral("nowhere in the log"), true); });
    const double messagesOnlyMs = timedMs([&] { view.SetMessagesOnly(true); });
    std::printf("loaded_ms=%.3f shown_ms=%.3f lines=%lld hwm_before_kib=%ld hwm_after_kib=%ld "
                "rss_before_kib=%ld rss_after_kib=%ld next_message_ms=%.3f find_ms=%.3f messages_only_ms=%.3f\n",
                bench::Ms(loadedNs - startNs), bench::Ms(frame.doneNs() - startNs),
                static_cast<long long>(view.LineCount()), peakBefore, peakAfter, residentBefore, residentAfter,
                nextMessageMs, findMs, messagesOnlyMs);
    DestroyForms();
    return frame.doneNs() ? 0 : 3;
}
