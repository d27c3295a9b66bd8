#pragma once

#include <string>
#include <vector>

// What the stand-in tool learns of itself the platform's own way.
// The path it was started by: a link's own on POSIX, as a script's $0.
std::string OwnPath(char** argv);
std::vector<std::string> OwnArguments(int argc, char** argv);
std::string OwnFolder();
int OwnProcessId();
// Writes text to the console it has, if any (Windows only).
void WriteToConsole(const std::string& text);
// Starts program as a helper of its own: in its process group on POSIX, in
// its job on Windows, as a compiler's helpers are.
void StartHelper(const std::string& program);
// Keeps path open until the process ends, letting others read and write it
// but, on Windows, not delete it (as an editor or a viewer may hold a log).
void HoldOpen(const std::string& path);
// Ends the process the way a faulty program ends: a signal, an access violation.
[[noreturn]] void Crash();
