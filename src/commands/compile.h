#pragma once

#include <string>

#include "platform/system.h"

inline constexpr const char* CompileLogName = "fpcdebug.txt";
// Where the compiler writes its log: in the working folder.
std::string CompileLogPath();
// Durations in days, as the date-time clock counts them. They apply only when
// no compiler could be watched.
inline constexpr double LogAppearLimit = 1e-6;
inline constexpr double LogOpenLimit = 1e-5;
// How long a compiler may run before it is stopped, in milliseconds.
inline constexpr int DefaultCompilerLimitMs = 60000;

// What the compile command saw of the compiler before the log is read.
enum class CompilerRun {
    NotWatched, // nothing was started: the log gets the short appear and open waits
    Ended,      // ended with status 0: its log is complete
    Failed,     // ended with another status or by a signal: no log may pass for success
};

// A clock in days for the waits; the product's never steps, tests bring
// their own.
using DayClock = double (*)();

// True when more than limit days have passed since LogWaitStart. A clock seen
// to step back starts the count again rather than stopping it.
bool WaitTimedOut(double limit, DayClock clock = platform::MonotonicDays);
// The warning box for outcomes 1 to 5; nothing for the others.
void ShowCompileError(int outcome, const std::string& text);
// Reads the compile log, shows its box and returns the outcome.
int CheckCompileLog(CompilerRun run, DayClock clock = platform::MonotonicDays);
// True when compiling sourceName would write its program over it (a source
// without an extension where programs have none).
bool ProgramWouldReplaceSource(const std::string& sourceName);
// The whole compile command of the compile button.
void CompileSourceFile(int compilerLimitMs = DefaultCompilerLimitMs);
