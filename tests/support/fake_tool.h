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
#include "support/temp_folder.h"

// A stand-in for an outside program: a script that writes its working folder,
// its argument count and its arguments, each ended by a NUL byte (so a newline
// inside one shows), into "<script>.record", then marks it done. Only shell
// built-ins are used, so it works with any PATH.
struct ToolRecord {
    std::string folder;
    std::vector<std::string> arguments;
};

inline std::string FakeToolBody(const std::string& after = "")
{
    return "printf '%s\\0' \"$(pwd -P)\" \"$#\" \"$@\" > \"$0.record\"\n"
           ": > \"$0.done\"\n" +
           after;
}

inline std::string WriteFakeTool(const TempFolder& folder, const std::string& name, const std::string& after = "")
{
    return folder.WriteScript(name, FakeToolBody(after));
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
    while (!std::filesystem::exists(tool + ".done", ec)) {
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
    return !std::filesystem::exists(tool + ".record", ec);
}

inline void ForgetRecord(const std::string& tool)
{
    std::error_code ec;
    std::filesystem::remove(tool + ".record", ec);
    std::filesystem::remove(tool + ".done", ec);
}

// The folder as pwd -P prints it: no trailing separator, no symbolic links.
inline std::string RealFolder(const std::string& folder) { return std::filesystem::canonical(folder).string(); }
