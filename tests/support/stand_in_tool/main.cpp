// A stand-in for an outside program (an editor, a compiler, a help reader, a
// compiled program), the same on every platform. Copied under the name the
// test needs, it writes its working folder, its argument count and its
// arguments, each ended by a NUL byte, into "<itself>.record", marks it done
// in "<itself>.done", then takes the steps of "<itself>.behaviour", one line
// each, "<step> <number> <value>":
//   write N NAME   writes the bytes of "<itself>.bytesN" to NAME
//   append N NAME  appends them
//   pid N NAME     writes its process id to NAME
//   start N PATH   starts PATH as its helper, and leaves it running
//   hold N NAME    keeps NAME open to the end, shared but for deleting
//   sleep N MS     waits
//   crash N        ends as a faulty program does
//   exit N CODE    ends with CODE (0 after the last step)
#include <chrono>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <thread>

#include "own_process.h"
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
    for (std::string what, number, value; behaviour >> what >> number && std::getline(behaviour, value);) {
        value = value.empty() ? value : value.substr(1);
        const std::string bytes = ReadFile(self + ".bytes" + number);
        if (what == "write")
            WriteFile(value, bytes);
        else if (what == "append")
            std::ofstream(value, std::ios::binary | std::ios::app) << bytes;
        else if (what == "pid")
            WriteFile(value, std::to_string(OwnProcessId()));
        else if (what == "console")
            WriteToConsole(value);
        else if (what == "hold")
            HoldOpen(value);
        else if (what == "start")
            StartHelper(value);
        else if (what == "sleep")
            std::this_thread::sleep_for(std::chrono::milliseconds(std::stoi(value)));
        else if (what == "crash")
            Crash();
        else if (what == "exit")
            return std::stoi(value);
    }
    return 0;
}
