// Durvan.exe under Wine with the Windows Free Pascal, on a real X display with
// a window manager: the click on "Kompiluj" (through XTest) to the first
// painting of its box (through XDamage), against `fpc.exe Start.pas -vv` run
// under the same Wine in the same folder just before each click, and against
// a window program that starts it there as Durvan.exe does (compiler_start),
// which tells Wine's share of the click from Durvan's.
//   durvan_wine_click_bench <Durvan.exe> <button_place.exe> <compiler_start.exe> <Windows Free Pascal tree>
// With DURVAN_BENCH_WINE_COMPARE naming another Durvan.exe, that one's
// sessions are taken in the same rounds, in turn with this one's.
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
#include <ctime>
#include <unistd.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include "bench_support.h"
#include "display/window_watch.h"
#include "wine/wine_run.h"
#include "figures.h"
#include "support/x/x_session.h"

namespace {

using bench::HostPath;
using bench::RawClockOffsetNs;
using bench::WineLoader;
using bench::WineServer;

constexpr int WindowLimitMs = 30000;
// Has to stay at 2 or more: the first click of a session is reported apart from the later ones,
// and PrintLine cannot take an empty set.
constexpr int ClicksPerSession = 4;
constexpr useconds_t SettleUs = 200000;
// The leading space belongs to both captions, as these strings are what the watch is asked to wait
// for.
constexpr const char* ErrorCaption = " Błąd kompilacji!";
constexpr const char* QuestionCaption = " Kompilacja i uruchomienie programu";
// The new-file command's skeleton: the compiler stops at its second line.
constexpr const char* Skeleton = "program Start;\r\nvar  : ;\r\nbegin\r\n\r\nend.\r\n";

// Parallel vectors: entry i of each belongs to the same click. Each pass of Session's loop adds
// one entry to every vector, and the pairwise differences in PrintLine rely on that.
struct Figures {
    std::vector<double> click, fpc, wineShare, readyShare, consoleLess, sharedConsole;
    std::vector<bool> first;

    // Splits the clicks by their place in the session and keeps the vectors parallel. With 5
    // rounds of 4 clicks, Only(true) holds 5 entries and Only(false) 15.
    Figures Only(bool firstClicks) const
    {
        Figures some;
        for (std::size_t i = 0; i < click.size(); ++i)
            if (first[i] == firstClicks) {
                some.click.push_back(click[i]);
                some.fpc.push_back(fpc[i]);
                some.wineShare.push_back(wineShare[i]);
                some.readyShare.push_back(readyShare[i]);
                some.consoleLess.push_back(consoleLess[i]);
                some.sharedConsole.push_back(sharedConsole[i]);
            }
        return some;
    }
};

// Holds one booted prefix, a folder for each Durvan.exe and an X connection for keys, all shared
// by the sessions. Each Session starts and ends its own Durvan.exe, while the prefix and its work
// folder stay, so files left by one run are removed before the next is checked.
class WineClickBench {
public:
    WineClickBench(const std::string& display, const std::string& folder, const std::vector<std::string>& durvanExes,
                   const std::string& buttonPlace, const std::string& compilerStart, const std::string& fpcTree)
        : folder_(folder), buttonPlace_(buttonPlace), compilerStart_(compilerStart), watch_(display)
    {
        // Kept in Windows form because Durvan.par and compiler_start.exe get the same string as
        // the Wine loader does, so all three ways of compiling name one compiler.
        compiler_ = HostPath(fpcTree) + "\\bin\\x86_64-win64\\fpc.exe";
        // Comes before any other Wine program is run, since it fills environment_ as well as
        // returning the work folder.
        workDir_ = bench::BootPrefix(display, folder, environment_);
        for (std::size_t i = 0; i < durvanExes.size(); ++i) {
            // Each program is copied under the name Durvan.exe, so two of them need separate
            // folders, as do their Durvan.par files. copy_file throws if the target exists, hence
            // the folder given must be a fresh one.
            programFolders_.push_back(folder + "program" + std::to_string(i) + "/");
            std::filesystem::create_directories(programFolders_.back());
            std::filesystem::copy_file(durvanExes[i], programFolders_.back() + "Durvan.exe");
            // The compiler's path goes on the second line, after an empty first one.
            bench::WriteWholeFile(programFolders_.back() + "Durvan.par", "\r\n" + compiler_ + "\r\n\r\n\r\n\r\n\r\n");
        }
        keys_ = XOpenDisplay(display.c_str());
        if (!keys_)
            throw std::runtime_error("no X display " + display);
    }

    ~WineClickBench()
    {
        if (keys_)
            XCloseDisplay(keys_);
        // Ends the prefix's server and whatever still runs under it. In main the scratch folder
        // and the X session are declared before the bench, so they are destroyed after this and
        // Wine loses neither its files nor its display while it stops.
        bench::RunProcess({WineServer(), "-k"}, folder_, environment_);
    }

    // A copy would close the same X connection a second time and stop the server under the other
    // object.
    WineClickBench(const WineClickBench&) = delete;
    WineClickBench& operator=(const WineClickBench&) = delete;

    // A fresh Durvan.exe (the program'th given) on the source: a bare compile and a click, in turn.
    void Session(std::size_t program, const std::string& source, bool question, Figures& figures)
    {
        const std::string& programFolder = programFolders_.at(program);
        // The bare compile reads this same file in the same folder, so both sides of the
        // comparison compile one source.
        bench::WriteWholeFile(workDir_ + "Start.pas", source);
        // The watch is cleared before the start rather than after it, so the new window's painting
        // cannot be among what is cleared.
        watch_.Forget();
        const int pid = bench::StartProcess({WineLoader(), programFolder + "Durvan.exe"}, programFolder,
                                            environment_);
        const auto main = watch_.WaitFirstPaint(pid, "Durvan", WindowLimitMs);
        if (!main) {
            kill(pid, SIGKILL);
            bench::EndProcess(pid, 1000);
            throw std::runtime_error("Durvan.exe painted no main window under Wine");
        }
        // Asked only once the main window has been painted, and once a session: the four clicks
        // reuse the place, so the window must not move in between.
        const auto [x, y] = ButtonPlace();
        for (int i = 0; i < ClicksPerSession; ++i) {
            // The references run right before the click they are compared with, so a slow spell of
            // the machine tends to touch both. The fpc.exe run comes first in each pass, then the
            // two helper runs.
            figures.fpc.push_back(BareCompile());
            // The first call fills wineShare, consoleLess and sharedConsole, the second only
            // readyShare.
            StartedAsDurvanDoes(question, false, figures);
            StartedAsDurvanDoes(question, true, figures);
            usleep(SettleUs);
            figures.click.push_back(Click(pid, x, y, question));
            figures.first.push_back(i == 0);
        }
        watch_.Close(main->window);
        // A non-zero exit status is a failure here too, not just a program that stays.
        if (bench::EndProcess(pid, 10000) != 0)
            throw std::runtime_error("Durvan.exe did not end when its window was closed");
    }

private:
    std::pair<int, int> ButtonPlace()
    {
        const std::string file = folder_ + "button.txt";
        // A place left by an earlier session would otherwise be read if this run wrote nothing.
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
        // Removed first, so that finding the log afterwards proves this very run wrote it.
        std::filesystem::remove(workDir_ + "fpcdebug.txt");
        const bench::ProcessRun run =
            bench::RunProcess({WineLoader(), compiler_, "Start.pas", "-vv"}, workDir_, environment_);
        // The exit status is not tested, because the skeleton is meant to fail to compile and
        // fpc.exe then ends with an error. The log, written on account of -vv, is the sign that
        // the compiler ran.
        if (run.timedOut || !std::filesystem::exists(workDir_ + "fpcdebug.txt"))
            throw std::runtime_error("fpc.exe wrote no log in " + workDir_);
        return bench::Ms(run.elapsedNs);
    }

    // Wine's part of the click: compiler_start.exe starts the compiler and shows
    // the box (MessageBoxW, or one made ahead); timed from its start of the
    // compiler to the box's first painting.
    void StartedAsDurvanDoes(bool question, bool readyBox, Figures& figures)
    {
        const std::string file = folder_ + "compiler_start.txt";
        std::filesystem::remove(file);
        watch_.Forget();
        const int pid = bench::StartProcess({WineLoader(), compilerStart_, compiler_, HostPath(workDir_), HostPath(file),
                                             question ? "question" : "error", readyBox ? "ready" : "system"},
                                            workDir_, environment_);
        // The box has to be closed before the process is awaited: a program inside MessageBoxW
        // does not go on until its box is gone.
        const std::int64_t painted = PaintedBoxClosed(pid, question, "compiler_start.exe");
        const int status = bench::EndProcess(pid, 60000);
        long long startRawNs = 0;
        double consoleLess = 0, sharedConsole = 0;
        std::ifstream times(file);
        // The file holds three numbers in this order: the start of the compiler on Wine's counter,
        // then the two compile times in ms.
        if (status != 0 || !(times >> startRawNs >> consoleLess >> sharedConsole))
            throw std::runtime_error("compiler_start.exe could not run fpc.exe");
        // The start is moved to the benchmark's clock before the subtraction. With a start of
        // 5,000,000,000 ns, an offset of 2,000,000 and a painting at 5,052,000,000, the share is
        // 50 ms.
        const double share = bench::Ms(painted - (startRawNs + RawClockOffsetNs()));
        // The ready run's own compile times are dropped; keeping them would give those two vectors
        // two entries a click and break the pairing.
        if (readyBox) {
            figures.readyShare.push_back(share);
            return;
        }
        figures.wineShare.push_back(share);
        figures.consoleLess.push_back(consoleLess);
        figures.sharedConsole.push_back(sharedConsole);
    }

    double Click(int pid, int x, int y, bool question)
    {
        watch_.Forget();
        const std::int64_t released = watch_.Click(x, y);
        // The box is already closed when this returns, but the value is the time of its painting,
        // so neither closing it nor the pause below counts in the click.
        const std::int64_t painted = PaintedBoxClosed(pid, question, "Durvan.exe");
        usleep(SettleUs);
        return bench::Ms(painted - released);
    }

    // Waits for the box of the program's compile, closes it (the run question
    // answered No) and returns when it was first painted.
    std::int64_t PaintedBoxClosed(int pid, bool question, const std::string& program)
    {
        const char* caption = question ? QuestionCaption : ErrorCaption;
        const auto painted = watch_.WaitFirstPaint(pid, caption, WindowLimitMs);
        // An unexpected outcome ends here as well: if the good program failed to compile, a box
        // with the other caption would not match, and the wait would run out after 30 s.
        if (!painted)
            throw std::runtime_error(std::string("no box \"") + caption + "\" came after the compile of " + program);
        watch_.MovePointer(1200, 1000);
        // The run question has no close button: "No" is its N key, once the box has the focus.
        bool gone = false;
        if (question) {
            // At most 50 tries of 200 ms, about 10 s in all. The first sends the key without
            // touching the focus; each later one activates the box first, since a faked key goes
            // to whichever window has the focus.
            for (int i = 0; i < 50 && !gone; ++i) {
                // Where the window manager kept the focus elsewhere, the box
                // is brought forward, as a click on it would.
                if (i > 0)
                    Activate(painted->window);
                PressKey(XK_n);
                gone = watch_.WaitGone(painted->window, 200);
            }
        } else {
            watch_.Close(painted->window);
            gone = watch_.WaitGone(painted->window, WindowLimitMs);
        }
        // A box left open would stand in the way of the next click, so the whole run is given up.
        if (!gone)
            throw std::runtime_error(std::string("the box \"") + caption + "\" of " + program + " did not close");
        return painted->ns;
    }

    // Asks the window manager to activate the window, as a pager does.
    void Activate(unsigned long window)
    {
        // Zeroed, so the unused data fields go out as 0, which for this message means that no
        // active window of the sender is named.
        XEvent message{};
        message.xclient.type = ClientMessage;
        message.xclient.window = window;
        message.xclient.message_type = XInternAtom(keys_, "_NET_ACTIVE_WINDOW", False);
        message.xclient.format = 32;
        // 2 marks the request as coming from a pager. Window managers may refuse one marked 1, an
        // ordinary application's, to keep it from stealing the focus.
        message.xclient.data.l[0] = 2;
        message.xclient.data.l[1] = CurrentTime;
        // Sent to the root window with both substructure masks, which is where a window manager
        // listens; the box itself is named only inside the message.
        XSendEvent(keys_, DefaultRootWindow(keys_), False, SubstructureRedirectMask | SubstructureNotifyMask, &message);
        // Nothing here reads events from this connection, so without the flush the request could
        // wait in Xlib's buffer while WaitGone runs out.
        XFlush(keys_);
    }

    void PressKey(KeySym key)
    {
        const KeyCode code = XKeysymToKeycode(keys_, key);
        // Press and release go together; a key left down would repeat and reach the windows that
        // follow.
        XTestFakeKeyEvent(keys_, code, True, CurrentTime);
        XTestFakeKeyEvent(keys_, code, False, CurrentTime);
        XFlush(keys_);
    }

    // folder_ and workDir_ end with a separator, as file names are appended to them directly.
    std::string folder_, buttonPlace_, compilerStart_, compiler_, workDir_;
    std::vector<std::string> programFolders_;
    std::map<std::string, std::string> environment_;
    bench::WindowWatch watch_;
    // A connection apart from the watch's own, used for keys and activation requests.
    Display* keys_ = nullptr;
};

// Needs at least one click in the figures, because front() and back() of an empty vector are
// undefined.
void PrintLine(const char* name, const Figures& figures)
{
    // Takes its vector by value, so the figures keep their order and entry i still matches click i
    // below.
    auto sorted = [](std::vector<double> values) {
        std::sort(values.begin(), values.end());
        return values;
    };
    const auto spread = [&](const std::vector<double>& values) {
        const std::vector<double> ordered = sorted(values);
        char text[64];
        std::snprintf(text, sizeof text, "%6.1f / %6.1f / %6.1f ms", ordered.front(), bench::Median(ordered),
                      ordered.back());
        return std::string(text);
    };
    // The median of the paired differences, not the difference of the medians. For clicks 100,
    // 120, 200 and references 90, 115, 120 the differences are 10, 5, 80 and the result is 10,
    // while the medians differ by 5.
    const auto medianDifference = [&](const std::vector<double>& from) {
        std::vector<double> difference;
        for (std::size_t i = 0; i < figures.click.size(); ++i)
            difference.push_back(figures.click[i] - from[i]);
        return bench::Median(difference);
    };
    std::printf("   %s\n      Durvan.exe %s   fpc.exe %s   ratio %.2f   Durvan - fpc.exe %+.1f ms\n", name,
                spread(figures.click).c_str(), spread(figures.fpc).c_str(),
                bench::Median(figures.click) / bench::Median(figures.fpc), medianDifference(figures.fpc));
    // The difference from fpc.exe in this line is one of medians, while "Durvan - that" is paired,
    // so the two need not add up to the figure printed above.
    std::printf("      a window program that starts fpc.exe as Durvan.exe does and shows the box (MessageBoxW) %s "
                "(- fpc.exe %+.1f ms); Durvan - that %+.1f ms\n",
                spread(figures.wineShare).c_str(), bench::Median(figures.wineShare) - bench::Median(figures.fpc),
                medianDifference(figures.wineShare));
    std::printf("      the same with a console and a box made before the compile %s (- fpc.exe %+.1f ms); Durvan - that "
                "%+.1f ms\n",
                spread(figures.readyShare).c_str(), bench::Median(figures.readyShare) - bench::Median(figures.fpc),
                medianDifference(figures.readyShare));
    // A negative last figure means that the compiler ran faster from a console that was already
    // there.
    std::printf("      of which start to end of the compiler %s; from a console it already has %s (%+.1f ms)\n",
                spread(figures.consoleLess).c_str(), spread(figures.sharedConsole).c_str(),
                bench::Median(figures.sharedConsole) - bench::Median(figures.consoleLess));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s <Durvan.exe> <button_place.exe> <compiler_start.exe> <Windows Free Pascal tree>\n",
                     argv[0]);
        return 2;
    }
    const int rounds = bench::RunsFromEnvironment("WINE_CLICK_RUNS", 5);
    try {
        XSession session;
        if (!session.Ready())
            throw std::runtime_error(session.Problem());
        bench::Scratch scratch("durvan-wine-click-bench");
        std::vector<std::string> programs{argv[1]};
        // A variable set to nothing counts as unset. Index 0 stays this build and index 1, if
        // present, the other one, in every vector below.
        if (const char* other = std::getenv("DURVAN_BENCH_WINE_COMPARE"); other && *other)
            programs.push_back(other);
        WineClickBench bench(session.DisplayName(), scratch.path(), programs, argv[2], argv[3], argv[4]);
        // One unmeasured session warms Wine and the caches.
        Figures warm;
        bench.Session(0, Skeleton, false, warm);
        std::vector<Figures> error(programs.size()), question(programs.size());
        // Each round takes both kinds of session for one program and then for the next, so a slow
        // drift over the run is spread across the programs instead of falling on one.
        for (int round = 0; round < rounds; ++round)
            for (std::size_t program = 0; program < programs.size(); ++program) {
                bench.Session(program, Skeleton, false, error[program]);
                bench.Session(program, GoodProgram, true, question[program]);
            }
        std::printf("Under Wine on %s (Xvfb and openbox of its own), %d sessions of %d clicks each: click on "
                    "\"Kompiluj\" to the first painting of its box against `fpc.exe Start.pas -vv` under the same "
                    "Wine just before each click; min / median / max\n",
                    session.DisplayName().c_str(), rounds, ClicksPerSession);
        for (std::size_t program = 0; program < programs.size(); ++program) {
            if (programs.size() > 1)
                std::printf("  %s\n", programs[program].c_str());
            PrintLine("skeleton, error box: first click after start-up", error[program].Only(true));
            PrintLine("skeleton, error box: later clicks", error[program].Only(false));
            PrintLine("good program, run question: first click after start-up", question[program].Only(true));
            PrintLine("good program, run question: later clicks", question[program].Only(false));
        }
        if (programs.size() > 1) {
            std::printf("  %s - %s, click medians (and click - fpc.exe medians):\n", programs[0].c_str(),
                        programs[1].c_str());
            // A positive figure means the first program is slower. The one in brackets takes each
            // click's own bare compile off first: medians of 130 against 150 ms, with 30 and 25 ms
            // over fpc.exe, print as -20.0 ms (+5.0 ms).
            const auto compare = [](const char* name, const Figures& one, const Figures& other) {
                const auto overFpc = [](const Figures& figures) {
                    std::vector<double> difference;
                    for (std::size_t i = 0; i < figures.click.size(); ++i)
                        difference.push_back(figures.click[i] - figures.fpc[i]);
                    return bench::Median(difference);
                };
                std::printf("   %s: %+.1f ms (%+.1f ms)\n", name, bench::Median(one.click) - bench::Median(other.click),
                            overFpc(one) - overFpc(other));
            };
            compare("error box, first clicks", error[0].Only(true), error[1].Only(true));
            compare("error box, later clicks", error[0].Only(false), error[1].Only(false));
            compare("run question, first clicks", question[0].Only(true), question[1].Only(true));
            compare("run question, later clicks", question[0].Only(false), question[1].Only(false));
        }
    } catch (const std::exception& failure) {
        // By now the bench has been destroyed and its Wine server told to stop. A failure in any
        // session leaves no figures printed, since printing starts after the last round.
        std::fprintf(stderr, "durvan_wine_click_bench: %s\n", failure.what());
        return 1;
    }
    return 0;
}
