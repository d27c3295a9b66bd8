#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace bench {

// CLOCK_MONOTONIC in nanoseconds: the same clock in every process, so a
// child can measure from the moment its parent started it.
std::int64_t NowNs();
double Ms(std::int64_t ns);

double Median(std::vector<double> values);
// DURVAN_BENCH_<name> as a count, or the default.
int RunsFromEnvironment(const char* name, int fallback);

struct ProcessRun {
    std::int64_t elapsedNs = 0;  // from just before the start to the end of the wait
    int status = -1;             // exit code, or 128 + signal
    std::string output;          // its standard output, when captured
    bool timedOut = false;       // stopped at the limit
};

// Starts program with these arguments in workDir (no shell, standard input
// from /dev/null, standard error discarded, none of this process's other
// descriptors, default signal handling) and waits for it. The extra
// variables are added to this process's environment. A process that runs
// past the limit is killed.
ProcessRun RunProcess(const std::vector<std::string>& argv, const std::string& workDir,
                      const std::map<std::string, std::string>& extraEnvironment = {},
                      bool captureOutput = false, int timeoutMs = 60000);

// Starts program like RunProcess and returns at once with its pid; the caller
// ends and reaps it.
int StartProcess(const std::vector<std::string>& argv, const std::string& workDir,
                 const std::map<std::string, std::string>& extraEnvironment = {});
// Waits up to timeoutMs for a started process to end; then kills it. Returns
// its status as RunProcess does.
int EndProcess(int pid, int timeoutMs);

// The folder of this executable, with a separator at the end.
std::string OwnFolder();

// A fresh folder, removed with everything in it when the object goes.
class Scratch {
public:
    explicit Scratch(const std::string& name);
    ~Scratch();
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    // Ends with a separator.
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

std::string ReadWholeFile(const std::string& path);
void WriteWholeFile(const std::string& path, const std::string& bytes);
// Writes body repeated until the file holds at least size bytes, then tail.
void WriteRepeated(const std::string& path, const std::string& body, std::uint64_t size, const std::string& tail);
// Reads the file once, so that every timed reader finds it in the page cache.
void WarmUp(const std::string& path);

// A "VmHWM" or "VmRSS" line of /proc/self/status, in KiB.
long StatusKiB(const char* field);

// The number after "key=" in a probe's output; throws when it is missing.
double Field(const std::string& output, const std::string& key);

} // namespace bench
