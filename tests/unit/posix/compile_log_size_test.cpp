#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "commands/compile.h"
#include "commands/compile_log.h"
#include "globals/GlobalVar.h"
#include "support/fresh_globals.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

namespace {

// A log of 4 GiB that takes no disk: an error, one line of 4 GiB of zero
// bytes (a hole in the file), then the compiler's closing Fatal line.
class PosixCompileLogSize : public FreshWorkFolder {};

TEST_F(PosixCompileLogSize, ALineOfGigabytesIsReadPastAndTheErrorBeforeItShown)
{
    const std::string error = "Start.pas(3,3) Error: Identifier not found \"x\"";
    const std::string path = work.File(CompileLogName);
    work.Write(CompileLogName, error + "\n");
    const std::uintmax_t hole = std::uintmax_t(4) << 30;
    std::filesystem::resize_file(path, error.size() + 1 + hole);
    {
        std::ofstream log(path, std::ios::binary | std::ios::app);
        log << "\nFatal: Compilation aborted\n";
    }
    ScriptedToolkit ui;
    EXPECT_EQ(CheckCompileLog(CompilerRun::Ended), OutcomePosition);
    EXPECT_EQ(ShownCompileError.logLine, 1u);
    EXPECT_EQ(ShownCompileError.logText, error);

    // With no error before it the long line itself is passed and the Fatal line shown.
    work.Write(CompileLogName, "");
    std::filesystem::resize_file(path, hole);
    {
        std::ofstream log(path, std::ios::binary | std::ios::app);
        log << "\nFatal: Compilation aborted\n";
    }
    EXPECT_EQ(CheckCompileLog(CompilerRun::Ended), OutcomeMessage);
    EXPECT_EQ(ShownCompileError.logLine, 2u);
}

} // namespace
