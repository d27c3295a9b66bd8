#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Each figure prints its lines and returns false when a run went wrong (a
// wrong box, a probe that failed): then no figure is printed for it.

// Logs that the real compiler wrote in this run: one of a good program, and
// the last lines, with "Fatal", of one of the skeleton.
struct RealLogs {
    std::string success;
    std::string fatalEnd;
};
RealLogs MakeRealLogs(const std::string& compiler, const std::string& folder);

// The report's logs: a real log repeated (typical lines), empty lines (the
// line index's worst case for their size), lines of 1 MiB; each ends with the
// skeleton's "Fatal" lines.
struct ReportLog {
    const char* what;
    std::string body;
    std::string tail;
};
std::vector<ReportLog> ReportLogKinds(const RealLogs& logs);
// The sizes in MiB named by DURVAN_BENCH_<name> ("1 50" and the like), or the fallback.
std::vector<std::uint64_t> SizesFromEnvironment(const char* name, const char* fallback);

// A program that compiles, for the run question.
extern const char* const GoodProgram;

bool MeasureCompileRoundTrip(const std::string& compiler, const std::string& folder, int runs);
bool MeasureLogScan(const RealLogs& logs, const std::string& folder, int runs);
bool MeasureStartUp(const std::string& folder, int runs);
bool MeasureReportLoad(const RealLogs& logs, const std::string& folder, int runs);
