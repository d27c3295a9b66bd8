#include <chrono>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "commands/compile.h"
#include "commands/launcher.h"
#include "e2e/fault_support.h"
#include "globals/GlobalVar.h"
#include "support/fake_tool.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

namespace {

// Notes each start in "running", then runs until a file "stop" appears (30 s at most).
const std::string WaitingProgram =
    "program Start;\r\n"
    "uses sysutils;\r\n"
    "var f: text; i: integer;\r\n"
    "begin\r\n"
    "  assign(f, 'running');\r\n"
    "  if FileExists('running') then append(f) else rewrite(f);\r\n"
    "  writeln(f, 'started');\r\n"
    "  close(f);\r\n"
    "  for i := 1 to 300 do begin\r\n"
    "    if FileExists('stop') then halt(0);\r\n"
    "    sleep(100)\r\n"
    "  end\r\n"
    "end.\r\n";

int LineCount(const std::string& text)
{
    int lines = 0;
    for (const char c : text)
        lines += c == '\n';
    return lines;
}

// Waits up to timeoutMs for the file to hold at least this many lines.
bool WaitForLines(const std::string& path, int lines, int timeoutMs = 10000)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
    while (LineCount(ReadWholeFile(path)) < lines) {
        if (steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(milliseconds(20));
    }
    return true;
}

// The compiled program keeps running in its terminal while the user compiles
// again and again: ld writes the new program beside the running one.
class CompileWhileItRuns : public FpcWorkFolder {
protected:
    void SetUp() override
    {
        FpcWorkFolder::SetUp();
        if (IsSkipped())
            return;
        work.Write("Start.pas", WaitingProgram);
    }
    void TearDown() override
    {
        // Whatever happened, no program of ours stays behind.
        work.Write("stop", "");
        WaitForLines(ended, LineCount(work.Read("running")), 5000);
        FpcWorkFolder::TearDown();
    }

    // Compiles with the question answered; true when it was the run question.
    bool Compile(int answer)
    {
        TerminalAtTheQuestion ui(terminals.path());
        ui.AnswerBox(answer);
        RunAsHandler([] { CompileSourceFile(10000); });
        ui.Restore();
        EXPECT_EQ(ui.boxes.size(), 1u);
        return ui.boxes.size() == 1 && ui.boxes[0].text == RunQuestion && ui.boxes[0].flags == toolkit::QuestionBox;
    }

    TempFolder terminals;
    const ScopedVariable terminal{"TERMINAL", std::nullopt};
    // Each run leaves one line in "<xterm>.ended" when its program has ended.
    const std::string xterm = terminals.WriteScript(
        "xterm", XtermRunsItsCommand + "\"$@\" >> \"$0.output\" 2>&1 < /dev/null\necho ended >> \"$0.ended\"\n");
    const std::string ended = xterm + ".ended";
};

TEST_F(CompileWhileItRuns, TwentyCompilesInARowEachAskToRun)
{
    struct Case { std::string name; int answer; int running; };
    for (const Case& c : std::vector<Case>{{"answered No: the first program runs on", toolkit::ResultNo, 1},
                                           {"answered Yes: each compile starts one more", toolkit::ResultYes, 21}}) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        std::filesystem::remove(work.File("stop"), ignored);
        std::filesystem::remove(work.File("running"), ignored);
        std::filesystem::remove(ended, ignored);
        ASSERT_TRUE(Compile(toolkit::ResultYes));
        ASSERT_TRUE(WaitForLines(work.File("running"), 1)) << "the program did not start";

        for (int i = 1; i <= 20; ++i) {
            SCOPED_TRACE("compile " + std::to_string(i));
            ASSERT_TRUE(Compile(c.answer));
        }

        ASSERT_TRUE(WaitForLines(work.File("running"), c.running));
        EXPECT_EQ(LineCount(ReadWholeFile(ended)), 0) << "a program ended before it was told to";
        work.Write("stop", "");
        ASSERT_TRUE(WaitForLines(ended, c.running)) << "the programs did not end";
        EXPECT_EQ(LineCount(work.Read("running")), c.running);
        EXPECT_TRUE(ZombieChildrenAfterAWhile().empty());
    }
    // Every program, old file or new, ran to its normal end.
    const std::string output = ReadWholeFile(xterm + ".output");
    int normalEnds = 0;
    for (std::size_t at = output.find("kodem 0."); at != std::string::npos; at = output.find("kodem 0.", at + 1))
        ++normalEnds;
    EXPECT_EQ(normalEnds, 1 + 21) << output;
}

} // namespace
