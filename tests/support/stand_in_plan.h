#pragma once

#include <algorithm>
#include <cstddef>
#include <string>
#include <utility>
#include <vector>

// The stand-in tool (stand_in_tool/main.cpp) on every platform: a copy of it
// under the name of the program it stands in for writes its working folder,
// its argument count and its arguments, each ended by a NUL byte (so a
// newline inside one shows), into "<copy>.record", marks it done in
// "<copy>.done", then takes the steps of "<copy>.behaviour".

struct ToolRecord {
    std::string folder;
    std::vector<std::string> arguments;
};

// One step of what the stand-in does after its record.
struct ToolStep {
    std::string what, value, bytes;
};

namespace stand_in {

// Files are named in its working folder or by a full path.
inline ToolStep WriteFile(const std::string& name, const std::string& bytes) { return {"write", name, bytes}; }
inline ToolStep AppendToFile(const std::string& name, const std::string& bytes) { return {"append", name, bytes}; }
inline ToolStep WriteProcessId(const std::string& name) { return {"pid", name, ""}; }
// Writes the text to its console on Windows; nothing on POSIX.
inline ToolStep WriteToConsole(const std::string& text) { return {"console", text, ""}; }
// Keeps the file open until the tool ends: others may read and write it, but
// on Windows not delete it.
inline ToolStep HoldOpen(const std::string& name) { return {"hold", name, ""}; }
// Starts the program and leaves it running.
inline ToolStep Start(const std::string& program) { return {"start", program, ""}; }
inline ToolStep Sleep(int milliseconds) { return {"sleep", std::to_string(milliseconds), ""}; }
// Ends by a fault: a signal, an access violation.
inline ToolStep Crash() { return {"crash", "", ""}; }
// Ends at once with the code; without it the tool ends with 0 after its last step.
inline ToolStep Exit(int code) { return {"exit", std::to_string(code), ""}; }

// The files that give a copy its steps: each as the ending added to the
// copy's own file name, with its bytes.
inline std::vector<std::pair<std::string, std::string>> PlanFiles(const std::vector<ToolStep>& steps)
{
    std::vector<std::pair<std::string, std::string>> files;
    std::string lines;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        lines += steps[i].what + " " + std::to_string(i) + " " + steps[i].value + "\n";
        if (!steps[i].bytes.empty())
            files.emplace_back(".bytes" + std::to_string(i), steps[i].bytes);
    }
    files.emplace_back(".behaviour", lines);
    return files;
}

// The record as the copy wrote it.
inline ToolRecord ParseRecord(const std::string& bytes)
{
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

} // namespace stand_in
