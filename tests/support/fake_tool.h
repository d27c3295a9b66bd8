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
#include "support/temp_folder.h"

// A stand-in for an outside program: it writes its working folder, its
// argument count and its arguments, each ended by a NUL byte (so a newline
// inside one shows), into "<tool>.record", then marks it done in "<tool>.done".
struct ToolRecord {
    std::string folder;
    std::vector<std::string> arguments;
};

// What the stand-in does after its record, one step after another.
struct ToolStep {
    std::string what, value, bytes;
};

namespace stand_in {

// Files are named in its working folder or by a full path.
inline ToolStep WriteFile(const std::string& name, const std::string& bytes) { return {"write", name, bytes}; }
inline ToolStep AppendToFile(const std::string& name, const std::string& bytes) { return {"append", name, bytes}; }
inline ToolStep WriteProcessId(const std::string& name) { return {"pid", name, ""}; }
// Keeps the file open until the tool ends: others may read and write it, but
// on Windows not delete it.
inline ToolStep HoldOpen(const std::string& name) { return {"hold", name, ""}; }
// Starts the program and leaves it running.
inline ToolStep Start(const std::string& program) { return {"start", program, ""}; }
inline ToolStep Sleep(int milliseconds) { return {"sleep", std::to_string(milliseconds), ""}; }
// Ends by a fault: a signal, an access violation.
inline ToolStep Crash() { return {"crash", "", ""}; }
inline ToolStep Exit(int code) { return {"exit", std::to_string(code), ""}; }

} // namespace stand_in

// A copy of the stand-in tool program in folder, under name (".exe" added on
// Windows); returns its path.
inline std::string WriteStandInTool(const TempFolder& folder, const std::string& name,
                                    const std::vector<ToolStep>& steps = {})
{
    const std::string file = NativeExecutableName(name);
    const std::string tool = folder.File(file);
    std::filesystem::copy_file(DURVAN_STAND_IN_TOOL, Utf8Path(tool), std::filesystem::copy_options::overwrite_existing);
    std::string lines;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        lines += steps[i].what + " " + std::to_string(i) + " " + steps[i].value + "\n";
        if (!steps[i].bytes.empty())
            folder.Write(file + ".bytes" + std::to_string(i), steps[i].bytes);
    }
    folder.Write(file + ".behaviour", lines);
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
    const std::string bytes = ReadWholeFile(tool + ".record");
    std::vector<std::string> fields;
    for (std::size_t start = 0; start < bytes.size();) {
        const std::size_t end = bytes.find('\0', start);
        fields.push_back(bytes.substr(start, end == std::string::npos ? std::string::npos : end - start));
        start = end == std::string::npos ? bytes.size() : end + 1;
    }
    ToolRecord record;
    if (fields.size() >= 2) {
        record.folder = fields[0];
        const std::size_t count = std::stoul(fields[1]);
        record.arguments.assign(fields.begin() + 2, fields.begin() + 2 + std::min(count, fields.size() - 2));
    }
    return record;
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
