// A stand-in for an outside program (an editor, a compiler, a help reader, a
// compiled program), the same on every platform. Copied under the name the
// test needs, it writes its working folder, its argument count and its
// arguments, each ended by a NUL byte, into "<itself>.record", marks it done
// in "<itself>.done", then does what "<itself>.behaviour" says, one line each:
//   log NAME    copies "<itself>.log" to NAME in its working folder
//   pid NAME    writes its process id to NAME
//   start PATH  starts PATH, which outlives it
//   sleep MS    waits
//   crash       ends as a faulty program does
//   exit CODE   ends with CODE (0 without the line)
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "own_process.h"
#include "platform/process.h"
#include "platform/system.h"

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Written beside, then renamed, so that a reader never sees half of it.
void WriteFile(const std::string& path, const std::string& bytes)
{
    {
        std::ofstream out(path + ".part", std::ios::binary | std::ios::trunc);
        out << bytes;
    }
    platform::RenameFile(path + ".part", path);
}

} // namespace

int main(int argc, char** argv)
{
    const std::string self = OwnPath(argv);
    const std::vector<std::string> arguments = OwnArguments(argc, argv);
    std::string record = OwnFolder() + '\0' + std::to_string(arguments.size()) + '\0';
    for (const std::string& argument : arguments)
        record += argument + '\0';
    WriteFile(self + ".record", record);
    WriteFile(self + ".done", "");

    std::istringstream behaviour(ReadFile(self + ".behaviour"));
    int exitCode = 0;
    for (std::string line; std::getline(behaviour, line);) {
        const std::size_t blank = line.find(' ');
        const std::string what = line.substr(0, blank);
        const std::string value = blank == std::string::npos ? "" : line.substr(blank + 1);
        if (what == "log")
            WriteFile(value, ReadFile(self + ".log"));
        else if (what == "pid")
            WriteFile(value, std::to_string(OwnProcessId()));
        else if (what == "start")
            platform::StartDetached(value, {}, "");
        else if (what == "sleep")
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(value)));
        else if (what == "crash")
            Crash();
        else if (what == "exit")
            exitCode = std::stoi(value);
    }
    return exitCode;
}
