#pragma once

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "support/environment.h"
#include "support/native_path.h"
#include "support/stand_in_plan.h"
#include "support/temp_folder.h"

// A copy of the stand-in tool program in folder, under name (".exe" added on
// Windows); returns its path.
inline std::string WriteStandInTool(const TempFolder& folder, const std::string& name,
                                    const std::vector<ToolStep>& steps = {})
{
    const std::string file = NativeExecutableName(name);
    const std::string tool = folder.File(file);
    std::filesystem::copy_file(DURVAN_STAND_IN_TOOL, Utf8Path(tool), std::filesystem::copy_options::overwrite_existing);
    for (const auto& [ending, bytes] : stand_in::PlanFiles(steps))
        folder.Write(file + ending, bytes);
    return tool;
}

// The shell script form, for what only a shell can do (POSIX only): the same
// record, then the commands in after.
inline std::string FakeToolBody(const std::string& after = "")
{
    return "printf '%s\\0' \"$(pwd -P)\" \"$#\" \"$@\" > \"$0.record\"\n"
           ": > \"$0.done\"\n" +
           after;
}

// The stand-in tool, or with after the shell script.
inline std::string WriteFakeTool(const TempFolder& folder, const std::string& name, const std::string& after = "")
{
    return after.empty() ? WriteStandInTool(folder, name) : folder.WriteScript(name, FakeToolBody(after));
}

// For a fake terminal's body: drops the terminal's own options up to and
// including "-e", so that "$@" is the command to run.
inline const std::string XtermRunsItsCommand = "while [ $# -gt 0 ] && [ \"$1\" != -e ]; do shift; done\nshift\n";

// The record of a started fake tool, waiting up to timeoutMs for it.
inline std::optional<ToolRecord> WaitForRecord(const std::string& tool, int timeoutMs = 5000)
{
    using namespace std::chrono;
    const auto deadline = steady_clock::now() + milliseconds(timeoutMs);
    std::error_code ec;
    while (!std::filesystem::exists(Utf8Path(tool + ".done"), ec)) {
        if (steady_clock::now() >= deadline)
            return std::nullopt;
        std::this_thread::sleep_for(milliseconds(10));
    }
    return stand_in::ParseRecord(ReadWholeFile(tool + ".record"));
}

// True when the tool has not started within a short while.
inline bool NeverStarted(const std::string& tool, int waitMs = 300)
{
    std::this_thread::sleep_for(std::chrono::milliseconds(waitMs));
    std::error_code ec;
    return !std::filesystem::exists(Utf8Path(tool + ".record"), ec);
}

inline void ForgetRecord(const std::string& tool)
{
    std::error_code ec;
    std::filesystem::remove(Utf8Path(tool + ".record"), ec);
    std::filesystem::remove(Utf8Path(tool + ".done"), ec);
}

// The folder as pwd -P prints it: no trailing separator, no symbolic links.
inline std::string RealFolder(const std::string& folder) { return Utf8String(std::filesystem::canonical(Utf8Path(folder))); }
