#pragma once

#include <string>

// Each figure prints its lines and returns false when a run went wrong (a
// wrong box, a probe that failed): then no figure is printed for it.

// Logs that the real compiler wrote in this run: one of a good program, and
// the last lines, with "Fatal", of one of the skeleton.
struct RealLogs {
    std::string success;
    std::string fatalEnd;
};
RealLogs MakeRealLogs(const std::string& compiler, const std::string& folder);

// A program that compiles, for the run question.
extern const char* const GoodProgram;

bool MeasureCompileRoundTrip(const std::string& compiler, const std::string& folder, int runs);
bool MeasureLogScan(const RealLogs& logs, const std::string& folder, int runs);
bool MeasureStartUp(const std::string& folder, int runs);
bool MeasureReportLoad(const RealLogs& logs, const std::string& folder, int runs);
