// One fresh Durvan process opens "Kompletny raport kompilacji" on the compile
// log of its working folder: the time to the first painted screen of the log
// and the memory it took, against the state just before.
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
    std::printf("loaded_ms=%.3f shown_ms=%.3f lines=%lld hwm_before_kib=%ld hwm_after_kib=%ld "
                "rss_before_kib=%ld rss_after_kib=%ld\n",
                bench::Ms(loadedNs - startNs), bench::Ms(frame.doneNs() - startNs),
                static_cast<long long>(Raport_Form->Memo1->LineCount()), peakBefore, bench::StatusKiB("VmHWM"),
                residentBefore, bench::StatusKiB("VmRSS"));
    DestroyForms();
    return frame.doneNs() ? 0 : 3;
}
