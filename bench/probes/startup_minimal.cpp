// The reference for start-up: a Qt Widgets program that shows one empty
// window of the main window's size and nothing else. argv[1] as for Durvan's;
// with "label" as argv[2] the window holds one line of text, which costs
// Qt's font set-up, the part of any window with text that no program avoids.
#include <cstdio>
#include <string>

#include <QApplication>
#include <QLabel>
#include <QWidget>

#include "bench_support.h"
#include "first_frame.h"

int main(int argc, char** argv)
{
    if (argc < 2)
        return 2;
    const long long startedNs = std::stoll(argv[1]);
    QApplication app(argc, argv);
    QWidget window;
    window.resize(552, 134);  // the main window with its menu bar
    if (argc > 2 && std::string(argv[2]) == "label")
        new QLabel(QStringLiteral("Kompilator: fpc"), &window);
    FirstFrame frame(&window);
    window.show();
    app.exec();
    std::printf("first_frame_ms=%.3f hwm_kib=%ld\n", bench::Ms(frame.doneNs() - startedNs), bench::StatusKiB("VmHWM"));
    return frame.doneNs() ? 0 : 3;
}
