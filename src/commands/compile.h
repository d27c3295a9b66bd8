#pragma once

#include <string>

inline constexpr const char* CompileLogName = "fpcdebug.txt";
// Durations in days, as the date-time clock counts them.
inline constexpr double LogAppearLimit = 1e-6;
inline constexpr double LogOpenLimit = 1e-5;
// How long a compiler may run before it is stopped, in milliseconds.
inline constexpr int DefaultCompilerLimitMs = 60000;

bool WaitTimedOut(double limit);
void ShowCompileError(int outcome, const std::string& text);
// Waits for the log, scans it and shows its box; returns the outcome.
// compilerWatched tells whether the compiler has already ended.
int CheckCompileLog(bool compilerWatched);
// The whole compile command of the compile button.
void CompileSourceFile(int compilerLimitMs = DefaultCompilerLimitMs);
