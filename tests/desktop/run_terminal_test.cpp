#include <chrono>
#include <csignal>
#include <optional>
#include <string>
#include <thread>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QImage>
#include <QPixmap>
#include <QScreen>

#include "commands/launcher.h"
#include "desktop/support/desktop_test.h"
#include "desktop/support/x_windows.h"
#include "desktop/support/xdotool.h"
#include "globals/GlobalVar.h"
#include "platform/system.h"
#include "support/fake_tool.h"
#include "support/fresh_globals.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

namespace {

const std::string Xterm = "/usr/bin/xterm";
// Durvan names xterm's window after the program.
const std::string Title = "Start";
const std::string ProgramLine = "Zażółć gęślą jaźń";
const std::string WrapperLine = "Program zakończył działanie z kodem 7. Naciśnij Enter, aby zamknąć okno.";
// Pinned, so that the character cells can be found in the picture.
constexpr int Columns = 80;
// Columns and Rows repeat the wrapper's -geometry, and Border its -b; a mismatch would shift every
// cell that InkIn looks at.
constexpr int Rows = 24;
constexpr int Border = 2;

// Cells are counted in characters, not bytes: "Zażółć" fills 6 cells but takes 10 bytes in UTF-8.
std::u32string Characters(const std::string& utf8) { return QString::fromStdString(utf8).toStdU32String(); }

// How many pixels of a character cell, its edges left out, are drawn.
int InkIn(const QImage& picture, int row, int column)
{
    // A picture 484 pixels wide gives (484 - 4) / 80 = 6 pixels per cell. The wrapper's +sb keeps
    // a scroll bar from taking part of that width.
    const int cellWidth = (picture.width() - 2 * Border) / Columns;
    const int cellHeight = (picture.height() - 2 * Border) / Rows;
    // The background is sampled in the last cell's bottom right corner, which the text must
    // therefore leave blank.
    const QRgb background = picture.pixel(picture.width() - 1 - Border, picture.height() - 1 - Border);
    int ink = 0;
    for (int y = Border + row * cellHeight + 1; y < Border + (row + 1) * cellHeight - 1; ++y)
        for (int x = Border + column * cellWidth + 1; x < Border + (column + 1) * cellWidth - 1; ++x) {
            const QRgb pixel = picture.pixel(x, y);
            // The three channel differences are added up, so faint smoothing is ignored: 32 on
            // each channel makes 96 and does not count, 33 on each makes 99 and does.
            const int difference = std::abs(qRed(pixel) - qRed(background)) +
                                   std::abs(qGreen(pixel) - qGreen(background)) +
                                   std::abs(qBlue(pixel) - qBlue(background));
            ink += difference > 96;
        }
    return ink;
}

// The cells of a line whose drawing does not match the text: a letter the
// font lacks shows nothing, a letter read as two shows twice.
std::string CellsAmiss(const QImage& picture, int row, const std::string& text)
{
    const std::u32string letters = Characters(text);
    std::string amiss;
    // The full row is checked, not just the text's length, so stray letters after its end are
    // found too. ProgramLine has 17 characters: columns 6, 12 and 17 to 79 must be blank.
    for (int column = 0; column < Columns; ++column) {
        const bool blank = column >= int(letters.size()) || letters[column] == U' ';
        const bool drawn = InkIn(picture, row, column) > 0;
        // A cell is wrong when it should be blank and has ink, or should have ink and is blank;
        // both show as equal flags.
        if (blank == drawn)
            amiss += " " + std::to_string(column) + (blank ? " (should be blank)" : " (empty)");
    }
    return amiss;
}

class RunTerminal : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        // A skip in the base SetUp returns only from that function, so it has to be asked about
        // here.
        if (IsSkipped())
            return;
        if (!platform::FileExists(Xterm))
            GTEST_SKIP() << "no " << Xterm << " to run the program in";
        ResetGlobalPaths();
        WorkDir = work.path();
        SourceFileName = "Start.pas";
    }
    void TearDown() override
    {
        // The terminal waits for Enter and would stay open, so it is ended by pid. The wrapper's
        // exec keeps the shell's pid, which makes the number in the file xterm's own.
        if (const std::string pid = ReadWholeFile(terminal + ".pid"); !pid.empty())
            kill(static_cast<pid_t>(std::stol(pid)), SIGTERM);
        ResetGlobalPaths();
    }

    TempFolder work;
    TempFolder bin;
    // The real xterm, as Durvan starts it, with its geometry pinned (no
    // scroll bar beside the cells) and its own log of what reached it.
    const std::string terminal = bin.WriteScript(
        "xterm", "echo $$ > \"$0.pid\"\n"
                 "for word; do shift; [ \"$word\" = -sb ] || set -- \"$@\" \"$word\"; done\n"
                 "exec " + Xterm + " -geometry 80x24 -b 2 +sb -l -lf \"$0.log\" \"$@\"\n");
    // A user whose locale knows no UTF-8.
    const ScopedVariable lang{"LANG", "C"};
    const ScopedVariable all{"LC_ALL", std::nullopt};
    const ScopedVariable type{"LC_CTYPE", std::nullopt};
    const ScopedVariable chosen{"TERMINAL", terminal};
    ScriptedToolkit ui;
};

TEST_F(RunTerminal, PolishLettersReachXtermAndAreDrawn)
{
    work.WriteScript("Start", "printf '%s\\n' '" + ProgramLine + "'\nlocale charmap > charmap\nexit 7\n");
    RunProgram();
    ASSERT_TRUE(ui.boxes.empty()) << ui.boxes[0].text;

    ASSERT_TRUE(WaitForClientWindow(Title)) << "xterm showed no window";
    const std::string log = terminal + ".log";
    for (int waited = 0; waited < 5000 && ReadWholeFile(log).find(WrapperLine) == std::string::npos; waited += 20)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_NE(ReadWholeFile(log).find(ProgramLine + "\r\n\r\n" + WrapperLine + "\r\n"), std::string::npos)
        << ReadWholeFile(log);
    EXPECT_EQ(work.Read("charmap"), "UTF-8\n") << "the program did not see a UTF-8 character type";

    // Drawing follows reading: look again until the picture settles.
    std::string programAmiss, wrapperAmiss;
    for (int attempt = 0; attempt < 50; ++attempt) {
        QCoreApplication::processEvents();
        const std::vector<unsigned long> windows = ClientWindowsNamed(Title);
        if (!windows.empty()) {
            const QImage picture = QGuiApplication::primaryScreen()->grabWindow(windows.front()).toImage();
            programAmiss = CellsAmiss(picture, 0, ProgramLine);
            wrapperAmiss = CellsAmiss(picture, 2, WrapperLine);
            if (programAmiss.empty() && wrapperAmiss.empty())
                break;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    SaveScreenForReview("desktop_run_terminal.png");
    EXPECT_EQ(programAmiss, "") << "cells of \"" << ProgramLine << "\"";
    EXPECT_EQ(wrapperAmiss, "") << "cells of \"" << WrapperLine << "\"";
}

// Keys pressed while the program still prints stay unread by it; the wait
// for Enter that follows drops them, so the output stays on the screen.
TEST_F(RunTerminal, KeysTypedDuringTheOutputDoNotCloseTheWindow)
{
    work.WriteScript("Start", "i=0\nwhile [ $i -lt 300 ]; do echo \"wiersz $i\"; i=$((i+1)); done\n"
                              ": > typing\nwhile [ ! -e typed ]; do sleep 0.05; done\nexit 200\n");
    RunProgram();
    ASSERT_TRUE(ui.boxes.empty()) << ui.boxes[0].text;
    const std::optional<unsigned long> window = WaitForClientWindow(Title);
    ASSERT_TRUE(window) << "xterm showed no window named after the program";
    ASSERT_TRUE(WaitForFile(work.File("typing")));
    const std::string id = std::to_string(*window);
    ASSERT_TRUE(XdoTool({"windowactivate", "--sync", id}));
    ASSERT_TRUE(XdoTool({"type", "--delay", "20", "abc"}));
    ASSERT_TRUE(XdoTool({"key", "Return"}));
    // The terminal's echo shows that the keys have reached the program's input.
    const std::string log = terminal + ".log";
    EXPECT_TRUE(WaitUntil([&] { return ReadWholeFile(log).find("abc\r\n") != std::string::npos; }, 5000));
    work.Write("typed", "");

    const std::string line = "Program zakończył działanie z kodem 200 (dzielenie przez zero). Naciśnij Enter, aby zamknąć okno.";
    EXPECT_TRUE(WaitUntil([&] { return ReadWholeFile(log).find(line) != std::string::npos; }, 5000))
        << ReadWholeFile(log);
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
    EXPECT_FALSE(ClientWindowsNamed(Title).empty()) << "the keys typed during the output closed the window";
    SaveScreenForReview("desktop_run_terminal_typed.png");

    ASSERT_TRUE(XdoTool({"windowactivate", "--sync", id}));
    ASSERT_TRUE(XdoTool({"key", "Return"}));
    EXPECT_TRUE(WaitUntil([&] { return ClientWindowsNamed(Title).empty(); }, 5000)) << "Enter did not close it";
}

} // namespace
