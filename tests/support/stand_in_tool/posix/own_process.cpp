#include "own_process.h"

#include <csignal>
#include <cstdlib>

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

std::string OwnPath(char** argv) { return argv[0]; }

std::vector<std::string> OwnArguments(int argc, char** argv) { return {argv + 1, argv + argc}; }

std::string OwnFolder()
{
    // getcwd gives the folder without symbolic links, as pwd -P does.
    char* folder = getcwd(nullptr, 0);
    std::string path = folder ? folder : "";
    std::free(folder);
    return path;
}

int OwnProcessId() { return static_cast<int>(getpid()); }

void WriteToConsole(const std::string&) {}

void StartHelper(const std::string& program)
{
    char* const argv[] = {const_cast<char*>(program.c_str()), nullptr};
    pid_t pid;
    // Null attributes leave the helper in this process's group.
    posix_spawn(&pid, program.c_str(), nullptr, nullptr, argv, environ);
}

void Crash()
{
    // An ignored SIGSEGV is inherited through exec, so the default action is restored first.
    std::signal(SIGSEGV, SIG_DFL);
    std::raise(SIGSEGV);
    std::abort();
}

// Nothing keeps a POSIX file from being deleted; it is only kept open.
void HoldOpen(const std::string& path) { ::open(path.c_str(), O_RDWR | O_CLOEXEC); }
