#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include <QScrollBar>
#include <QTest>
#include <gtest/gtest.h>
#include <sys/statvfs.h>
#include <csignal>
#include <unistd.h>

#include "commands/compile.h"
#include "e2e/fault_support.h"
#include "support/available_memory.h"
#include "globals/GlobalVar.h"
#include "support/fake_tool.h"
#include "support/fresh_globals.h"
#include "support/hostile_files.h"
#include "support/qt/report_loaded.h"
#include "support/qt/scoped_report_window.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "windows/qt/Raport_Unit.h"
#include "windows/qt/forms.h"
#include "windows/qt/report_view.h"
#include "support/qt/report_lines.h"

namespace {

const std::string NotCompiled = "Nie można skompilować: Start.pas";
const std::string ErrorLine = "10000002:Start.pas(3,3) Error: Identifier not found \"x\"";
const std::string FatalLine = "10000001:Start.pas(4,1) Fatal: There were 1 errors compiling module, stopping";
const std::string ErrorBoxShown = "Błąd(wiersz:3,kolumna:3) Komunikat:  Identifier not found \"x\"";

// A shell word holding text exactly, for printf's format.
std::string Quoted(const std::string& text)
{
    std::string quoted = "'";
    for (const char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

class FakeCompiler : public FreshWorkFolder {
protected:
    void SetUp() override
    {
        FreshWorkFolder::SetUp();
        work.Write("Start.pas", "program Start;\r\nbegin\r\n  x := 1;\r\nend.\r\n");
    }
    void UseCompiler(const std::string& body) { CompilerPath = tools.WriteScript("compiler", body); }

    TempFolder tools;
};

// The compiler dies from SIGKILL (the out-of-memory killer, a kill from
// outside) while its log is still open for writing.
TEST_F(FakeCompiler, KilledWhileWritingItsLogEndsInABox)
{
    struct Case { std::string name, log, box; };
    const std::vector<Case> cases{
        {"before the log was made", "", NotCompiled},
        {"halfway through a line", "FPC bug report file\n10010000:Macro defined: LINUX\n10000001:Start.pas(3,3) Err",
         NotCompiled},
        {"after an error line, before its fatal summary", "FPC bug report file\n" + ErrorLine + "\n", NotCompiled},
        {"inside the word Fatal", "FPC bug report file\n" + ErrorLine + "\n10000001:Start.pas(4,1) Fat", NotCompiled},
        // What the log says before the end still names the fault.
        {"after the fatal summary", "FPC bug report file\n" + ErrorLine + "\n" + FatalLine + "\n", ErrorBoxShown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.log.empty())
            UseCompiler("kill -KILL $$\n");
        else
            UseCompiler("{ printf '%s' " + Quoted(c.log) + "; kill -KILL $$; } > fpcdebug.txt\n");
        ScriptedToolkit ui;

        RunAsHandler([] { CompileSourceFile(10000); });

        EXPECT_EQ(ui.waitResults, std::vector<toolkit::ProcessWaitResult>{toolkit::ProcessWaitResult::Exited})
            << "the end of the compiler was seen, not the limit";
        ASSERT_EQ(ui.boxes.size(), 1u);
        ExpectWarningBox(ui.boxes[0], c.box, " Błąd kompilacji!");
        EXPECT_EQ(work.Read("fpcdebug.txt"), c.log) << "the log must stay for the report window";
        EXPECT_EQ(work.Read("Start.pas"), "program Start;\r\nbegin\r\n  x := 1;\r\nend.\r\n");
    }
    EXPECT_TRUE(ZombieChildrenAfterAWhile().empty());
}

// The compiler may leave anything under the log's name: what is no regular
// file ends the compile in its box at once, without waiting for a writer or
// reading without end.
TEST_F(FakeCompiler, ALogThatIsNoFileEndsInABox)
{
    struct Case { std::string name, make; };
    for (const Case& c : std::vector<Case>{{"a FIFO nobody writes", "mkfifo fpcdebug.txt"},
                                           {"a link to /dev/zero", "ln -s /dev/zero fpcdebug.txt"},
                                           {"a link to a FIFO", "mkfifo fifo; ln -s fifo fpcdebug.txt"}}) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(work.File("fifo"));
        UseCompiler(c.make + "\nexit 0\n");
        ScriptedToolkit ui;
        const std::string fifo = work.File(c.name == "a link to a FIFO" ? "fifo" : "fpcdebug.txt");
        ExpectEndsSoon([] { RunAsHandler([] { CompileSourceFile(10000); }); }, fifo, 10000);
        ASSERT_EQ(ui.boxes.size(), 1u);
        ExpectWarningBox(ui.boxes[0], NotCompiled, " Błąd kompilacji!");
    }
}

// A helper that escaped into a session of its own goes on appending to the
// log after the compiler has ended, faster than it can be read; the check
// reads what the log held then, and ends while the helper still writes.
TEST_F(FakeCompiler, AWriterLeftBehindDoesNotKeepTheCheckReading)
{
    struct statvfs disk {};
    if (statvfs(work.path().c_str(), &disk) == 0 &&
        static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < 2ULL * 1024 * 1024 * 1024)
        GTEST_SKIP() << "under 2 GiB free in " << work.path();
    const std::string pidFile = work.File("writer.pid");
    // The helper writes 512 MiB; the compiler ends once it is under way.
    UseCompiler("printf 'FPC bug report file\\n' > fpcdebug.txt\n"
                "setsid sh -c 'echo $$ > \"$0\"; yes 10010000:Still writing | head -c 536870912 >> fpcdebug.txt' " +
                Quoted(pidFile) + " < /dev/null > /dev/null 2>&1 &\n"
                "while [ \"$(wc -c < fpcdebug.txt)\" -lt 1000000 ]; do :; done\n"
                "exit 0\n");
    ScriptedToolkit ui;
    ExpectEndsSoon([] { RunAsHandler([] { CompileSourceFile(10000); }); }, work.File("unused"), 30000);
    const int writer = std::stoi(work.Read("writer.pid"));
    const bool stillWriting = kill(writer, 0) == 0;
    kill(-writer, SIGKILL);
    EXPECT_TRUE(stillWriting) << "the check went on until the writer had ended";
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, RunQuestion);
}

// A compile log of 500 MB: the compile command reads it line by line to the
// end, and the report window shows all of it.
class HugeLog : public FakeCompiler {
protected:
    static constexpr long long LineCount = 6553600;
    // 79 characters and the line end: 80 bytes a line, 500 MiB in all.
    const std::string FillerLine = "10010000:Searching file /usr/lib/x86_64-linux-gnu/fpc/3.2.2/units/rtl/system.pp";

    // 500 MiB of ordinary lines, or of one line without an end.
    std::string Lines() const { return "yes " + Quoted(FillerLine) + " | head -n " + std::to_string(LineCount); }
    static std::string OneLine() { return "yes | tr -d '\\n' | head -c " + std::to_string(LineCount * 80); }

    // The log and the memory to read it need room; a small machine skips
    // rather than fails for want of it.
    void SetUp() override
    {
        FakeCompiler::SetUp();
        struct statvfs disk {};
        if (statvfs(work.path().c_str(), &disk) == 0 &&
            static_cast<unsigned long long>(disk.f_bavail) * disk.f_frsize < 2ULL * 1024 * 1024 * 1024)
            GTEST_SKIP() << "under 2 GiB free in " << work.path();
        if (AvailableMemoryBytes() < 4LL * 1024 * 1024 * 1024)
            GTEST_SKIP() << "under 4 GiB of free memory";
    }

    // A compiler that writes head, the filler, then tail.
    void UseHugeLogCompiler(const std::string& head, const std::string& filler, const std::string& tail, int exitCode)
    {
        UseCompiler("{ printf '%s' " + Quoted(head) + "; " + filler + "; printf '%s' " + Quoted(tail) +
                    "; } > fpcdebug.txt\nexit " + std::to_string(exitCode) + "\n");
    }
    void TearDown() override
    {
        std::error_code ignored;
        std::filesystem::remove(work.File("fpcdebug.txt"), ignored);
        FakeCompiler::TearDown();
    }
    ReportView& OpenReportWindow() { return *form.emplace()->Memo1; }

    std::optional<ScopedReportWindow> form;
};

TEST_F(HugeLog, CompileReadsItToTheEnd)
{
    static_assert(HugeLog::LineCount * 80 == 500LL * 1024 * 1024);
    ASSERT_EQ(FillerLine.size(), 79u);
    struct Case { std::string name, head, filler, tail; int exitCode; int flags; std::string box; };
    const std::vector<Case> cases{
        {"the fatal line at the very end", "", Lines(), FatalLine + "\n", 1, toolkit::WarningBox,
         "Błąd(wiersz:4,kolumna:1) Komunikat:  There were 1 errors compiling module, stopping"},
        {"an error at the top, its fatal summary 500 MB later", ErrorLine + "\n", Lines(), FatalLine + "\n", 1,
         toolkit::WarningBox, ErrorBoxShown},
        {"no fatal line at all", "", Lines(), "10000001:Linking Start\n", 0, toolkit::QuestionBox, RunQuestion},
        {"a line of 500 MB between the error and its summary", ErrorLine + "\n", OneLine(), "\n" + FatalLine + "\n",
         1, toolkit::WarningBox, ErrorBoxShown},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        UseHugeLogCompiler(c.head, c.filler, c.tail, c.exitCode);
        ScriptedToolkit ui;

        RunAsHandler([] { CompileSourceFile(); });

        EXPECT_EQ(std::filesystem::file_size(work.File("fpcdebug.txt")),
                  c.head.size() + LineCount * 80 + c.tail.size());
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, c.box);
        EXPECT_EQ(ui.boxes[0].flags, c.flags);
        // Reading 500 MB takes far longer than a moment; the window is
        // repainted meanwhile. One line is read in one piece.
        if (c.filler == Lines()) {
            EXPECT_GT(ui.keptPainted, 0);
        }
    }
}

// Kilobytes of this process's memory, from /proc/self/status ("VmRSS", "VmHWM").
long MemoryKb(const std::string& field)
{
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);)
        if (line.rfind(field + ":", 0) == 0)
            return std::stol(line.substr(field.size() + 1));
    return -1;
}

TEST_F(HugeLog, ReportWindowShowsAllOfIt)
{
    UseHugeLogCompiler(ErrorLine + "\n", Lines(), FatalLine + "\n", 1);
    ScriptedToolkit ui;
    RunAsHandler([] { CompileSourceFile(); });
    ASSERT_EQ(ui.boxes.size(), 1u);
    ReportView& view = OpenReportWindow();
    const long before = MemoryKb("VmRSS");

    RunAsHandler(ShowCompileReport);

    ASSERT_TRUE(QTest::qWaitForWindowExposed(*form));
    // The window shows its first screen at once and reads the rest between events.
    ASSERT_TRUE(LoadedWithin(view, 120000));
    const long loaded = MemoryKb("VmRSS");
    EXPECT_EQ(ui.boxes.size(), 1u) << ui.boxes.back().text;
    ASSERT_EQ(view.LineCount(), LineCount + 2);
    EXPECT_EQ(LineAt(view, 0).toStdString(), ErrorLine);
    EXPECT_EQ(LineAt(view, LineCount).toStdString(), FillerLine);
    EXPECT_EQ(LineAt(view, LineCount + 1).toStdString(), FatalLine);
    // The scroll bar reaches the last line, and the last screen paints.
    QScrollBar* const scrollBar = view.verticalScrollBar();
    EXPECT_EQ(scrollBar->maximum() + scrollBar->pageStep(), view.LineCount());
    scrollBar->setValue(scrollBar->maximum());
    view.viewport()->repaint();
    RecordProperty("rss_before_kb", int(before));
    RecordProperty("rss_loaded_kb", int(loaded));
    RecordProperty("rss_peak_kb", int(MemoryKb("VmHWM")));
    std::cout << "report of 500 MiB: RSS " << before / 1024 << " MiB before, " << loaded / 1024
              << " MiB loaded, peak " << MemoryKb("VmHWM") / 1024 << " MiB\n";
}

} // namespace
