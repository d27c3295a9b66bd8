// Durvan's own start-up, step by step as the program entry runs it, up to the
// first painted main window. argv[1]: the moment the parent started this
// process (CLOCK_MONOTONIC, ns).
#include <cstdint>
#include <cstdio>
#include <string>

#include "bench_support.h"
#include "commands/status_bar.h"
#include "first_frame.h"
#include "no_boxes.h"
#include "toolkit/qt/application.h"
#include "windows/qt/Main_Unit.h"
#include "windows/qt/forms.h"
#include "globals/startup_error.h"

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const long long startedNs = std::stoll(argv[1]);
    // Where the time goes: the moment each step ends.
    const std::int64_t mainNs = bench::NowNs();
    DurvanApplication app(argc, argv);
    NoBoxes noBoxes;
    const std::int64_t applicationNs = bench::NowNs();
    CreateForms();
    const std::int64_t formsNs = bench::NowNs();
    if (!PrepareWorkDirOrExplain()) {
        DestroyForms();
        return 1;
    }
    UpdateStatusBar();
    const std::int64_t preparedNs = bench::NowNs();
    FirstFrame frame(Main_Form);
    Main_Form->show();
    app.exec();
    std::printf("first_frame_ms=%.3f hwm_kib=%ld main_ms=%.3f application_ms=%.3f forms_ms=%.3f prepared_ms=%.3f\n",
                bench::Ms(frame.doneNs() - startedNs), bench::StatusKiB("VmHWM"), bench::Ms(mainNs - startedNs),
                bench::Ms(applicationNs - startedNs), bench::Ms(formsNs - startedNs),
                bench::Ms(preparedNs - startedNs));
    DestroyForms();
    return frame.doneNs() ? 0 : 3;
}
