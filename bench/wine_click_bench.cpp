// Durvan.exe under Wine with the Windows Free Pascal, on a real X display with
// a window manager: the click on "Kompiluj" (through XTest) to the first
// painting of its box (through XDamage), against `fpc.exe Start.pas -vv` run
// under the same Wine in the same folder just before each click.
//   durvan_wine_click_bench <Durvan.exe> <button_place.exe> <Windows Free Pascal tree>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include <csignal>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "bench_support.h"
#include "display/window_watch.h"
#include "figures.h"
#include "support/x/x_session.h"

namespace {

constexpr int WindowLimitMs = 30000;
constexpr int ClicksPerSession = 4;
constexpr useconds_t SettleUs = 200000;
constexpr const char* ErrorCaption = " Błąd kompilacji!";
constexpr const char* QuestionCaption = " Kompilacja i uruchomienie programu";
// The new-file command's skeleton: the compiler stops at its second line.
constexpr const char* Skeleton = "program Start;\r\nvar  : ;\r\nbegin\r\n\r\nend.\r\n";

std::string WineLoader()
{
    return std::filesystem::exists("/usr/lib/wine/wine64") ? "/usr/lib/wine/wine64" : "wine64";
}

std::string WineServer()
{
    return std::filesystem::exists("/usr/lib/wine/wineserver64") ? "/usr/lib/wine/wineserver64" : "wineserver";
}

// Wine's drive Z: is the host's root.
std::string HostPath(const std::string& path)
{
    std::string windows = "Z:" + path;
    std::replace(windows.begin(), windows.end(), '/', '\\');
    return windows;
}

struct Figures {
    std::vector<double> click, fpc;
};

class WineClickBench {
public:
    WineClickBench(const std::string& display, const std::string& folder, const std::string& durvanExe,
                   const std::string& buttonPlace, const std::string& fpcTree)
        : folder_(folder), buttonPlace_(buttonPlace), watch_(display)
    {
        compiler_ = HostPath(fpcTree) + "\\bin\\x86_64-win64\\fpc.exe";
        environment_ = {{"DISPLAY", display},
                        {"WINEPREFIX", folder + "prefix"},
                        {"WINEARCH", "win64"},
                        {"WINEDEBUG", "-all"},
                        {"WINEDLLOVERRIDES", "mscoree,mshtml=;winemenubuilder.exe=d"},
                        {"LC_ALL", "C.UTF-8"}};
        const bench::ProcessRun boot = bench::RunProcess({WineLoader(), "wineboot", "--init"}, folder, environment_,
                                                         false, 120000);
        if (boot.status != 0)
            throw std::runtime_error("wineboot failed in " + folder + "prefix");
        for (const auto& entry : std::filesystem::directory_iterator(folder + "prefix/drive_c/users"))
            if (entry.path().filename() != "Public")
                workDir_ = entry.path().string() + "/Programy_PAS/";
        if (workDir_.empty())
            throw std::runtime_error("the Wine prefix has no user's folder");
        std::filesystem::create_directories(workDir_);
        programFolder_ = folder + "program/";
        std::filesystem::create_directories(programFolder_);
        std::filesystem::copy_file(durvanExe, programFolder_ + "Durvan.exe");
        bench::WriteWholeFile(programFolder_ + "Durvan.par", "\r\n" + compiler_ + "\r\n\r\n\r\n\r\n\r\n");
        keys_ = XOpenDisplay(display.c_str());
        if (!keys_)
            throw std::runtime_error("no X display " + display);
    }

    ~WineClickBench()
    {
        if (keys_)
            XCloseDisplay(keys_);
        bench::RunProcess({WineServer(), "-k"}, folder_, environment_);
    }

    WineClickBench(const WineClickBench&) = delete;
    WineClickBench& operator=(const WineClickBench&) = delete;

    // A fresh Durvan.exe on the source: a bare compile and a click, in turn.
    void Session(const std::string& source, bool question, Figures& figures)
    {
        bench::WriteWholeFile(workDir_ + "Start.pas", source);
        watch_.Forget();
        const int pid = bench::StartProcess({WineLoader(), programFolder_ + "Durvan.exe"}, programFolder_,
                                            environment_);
        const auto main = watch_.WaitFirstPaint(pid, "Durvan", WindowLimitMs);
        if (!main) {
            kill(pid, SIGKILL);
            bench::EndProcess(pid, 1000);
            throw std::runtime_error("Durvan.exe painted no main window under Wine");
        }
        const auto [x, y] = ButtonPlace();
        for (int i = 0; i < ClicksPerSession; ++i) {
            figures.fpc.push_back(BareCompile());
            usleep(SettleUs);
            figures.click.push_back(Click(pid, x, y, question));
        }
        watch_.Close(main->window);
        if (bench::EndProcess(pid, 10000) != 0)
            throw std::runtime_error("Durvan.exe did not end when its window was closed");
    }

private:
    std::pair<int, int> ButtonPlace()
    {
        const std::string file = folder_ + "button.txt";
        std::filesystem::remove(file);
        const bench::ProcessRun run =
            bench::RunProcess({WineLoader(), buttonPlace_, HostPath(file)}, folder_, environment_, false, 30000);
        int x = 0, y = 0;
        std::ifstream place(file);
        if (run.status != 0 || !(place >> x >> y))
            throw std::runtime_error("the \"Kompiluj\" button was not found");
        return {x, y};
    }

    double BareCompile()
    {
        std::filesystem::remove(workDir_ + "fpcdebug.txt");
        const bench::ProcessRun run =
            bench::RunProcess({WineLoader(), compiler_, "Start.pas", "-vv"}, workDir_, environment_);
        if (run.timedOut || !std::filesystem::exists(workDir_ + "fpcdebug.txt"))
            throw std::runtime_error("fpc.exe wrote no log in " + workDir_);
        return bench::Ms(run.elapsedNs);
    }

    double Click(int pid, int x, int y, bool question)
    {
        watch_.Forget();
        const std::int64_t released = watch_.Click(x, y);
        const char* caption = question ? QuestionCaption : ErrorCaption;
        const auto painted = watch_.WaitFirstPaint(pid, caption, WindowLimitMs);
        if (!painted)
            throw std::runtime_error(std::string("no box \"") + caption + "\" came after the click on \"Kompiluj\"");
        watch_.MovePointer(1200, 1000);
        // The run question has no close button: "No" is its N key, once the box has the focus.
        bool gone = false;
        if (question) {
            for (int i = 0; i < 50 && !gone; ++i) {
                PressKey(XK_n);
                gone = watch_.WaitGone(painted->window, 200);
            }
        } else {
            watch_.Close(painted->window);
            gone = watch_.WaitGone(painted->window, WindowLimitMs);
        }
        if (!gone)
            throw std::runtime_error(std::string("the box \"") + caption + "\" did not close");
        usleep(SettleUs);
        return bench::Ms(painted->ns - released);
    }

    void PressKey(KeySym key)
    {
        const KeyCode code = XKeysymToKeycode(keys_, key);
        XTestFakeKeyEvent(keys_, code, True, CurrentTime);
        XTestFakeKeyEvent(keys_, code, False, CurrentTime);
        XFlush(keys_);
    }

    std::string folder_, buttonPlace_, compiler_, workDir_, programFolder_;
    std::map<std::string, std::string> environment_;
    bench::WindowWatch watch_;
    Display* keys_ = nullptr;
};

void PrintLine(const char* name, const Figures& figures)
{
    auto sorted = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values;
    };
    const std::vector<double> click = sorted(figures.click), fpc = sorted(figures.fpc);
    std::vector<double> difference;
    for (std::size_t i = 0; i < figures.click.size(); ++i)
        difference.push_back(figures.click[i] - figures.fpc[i]);
    std::printf("   %-48s %7.1f / %7.1f / %7.1f ms   fpc.exe %7.1f / %7.1f / %7.1f ms   ratio %.2f   "
                "Durvan - fpc.exe %+.1f ms\n",
                name, click.front(), bench::Median(click), click.back(), fpc.front(), bench::Median(fpc), fpc.back(),
                bench::Median(click) / bench::Median(fpc), bench::Median(difference));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 4) {
        std::fprintf(stderr, "usage: %s <Durvan.exe> <button_place.exe> <Windows Free Pascal tree>\n", argv[0]);
        return 2;
    }
    const int rounds = bench::RunsFromEnvironment("WINE_CLICK_RUNS", 5);
    try {
        XSession session;
        if (!session.Ready())
            throw std::runtime_error(session.Problem());
        bench::Scratch scratch("durvan-wine-click-bench");
        WineClickBench bench(session.DisplayName(), scratch.path(), argv[1], argv[2], argv[3]);
        // One unmeasured session warms Wine and the caches.
        Figures warm;
        bench.Session(Skeleton, false, warm);
        Figures error, question;
        for (int round = 0; round < rounds; ++round) {
            bench.Session(Skeleton, false, error);
            bench.Session(GoodProgram, true, question);
        }
        std::printf("Under Wine on %s (Xvfb and openbox of its own), %d sessions of %d clicks each: click on "
                    "\"Kompiluj\" to the first painting of its box against `fpc.exe Start.pas -vv` under the same "
                    "Wine just before each click; min / median / max\n",
                    session.DisplayName().c_str(), rounds, ClicksPerSession);
        PrintLine("skeleton, error box", error);
        PrintLine("good program, run question", question);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "durvan_wine_click_bench: %s\n", failure.what());
        return 1;
    }
    return 0;
}
