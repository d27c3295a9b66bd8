// Durvan's own start-up, step by step as the program entry runs it, up to the
// first painted main window. argv[1]: the moment the parent started this
// process (CLOCK_MONOTONIC, ns).
#include <cstdio>
#include <string>

#include "bench_support.h"
#include "commands/status_bar.h"
#include "first_frame.h"
#include "no_boxes.h"
#include "toolkit/qt/application.h"
#include "windows/Main_Unit.h"
#include "windows/forms.h"
#include "windows/startup_error.h"

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const long long startedNs = std::stoll(argv[1]);
    DurvanApplication app(argc, argv);
    NoBoxes noBoxes;
    CreateForms();
    if (!PrepareWorkDirOrExplain()) {
        DestroyForms();
        return 1;
    }
    UpdateStatusBar();
    FirstFrame frame(Main_Form);
    Main_Form->show();
    app.exec();
    std::printf("first_frame_ms=%.3f hwm_kib=%ld\n", bench::Ms(frame.doneNs() - startedNs), bench::StatusKiB("VmHWM"));
    DestroyForms();
    return frame.doneNs() ? 0 : 3;
}
