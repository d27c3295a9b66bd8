#pragma once

#include <optional>
#include <string>

#include <fcntl.h>
#include <unistd.h>

// What /proc/<pid>/stat says of a process. Read with read(2): a process that
// ends during the read is simply gone, where a stream would throw.
struct ProcessStat {
    char state = 0;  // 'S', 'R', 'Z', ...
    int parent = 0;
};

inline std::optional<ProcessStat> ReadProcessStat(int pid)
{
    const int fd = open(("/proc/" + std::to_string(pid) + "/stat").c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    char buffer[1024];
    const ssize_t size = read(fd, buffer, sizeof buffer - 1);
    close(fd);
    if (size <= 0)
        return std::nullopt;
    // "pid (command) state ppid ...": the command may hold blanks and parentheses.
    const std::string line(buffer, static_cast<std::size_t>(size));
    const std::size_t close = line.rfind(')');
    if (close == std::string::npos || close + 4 > line.size())
        return std::nullopt;
    ProcessStat stat;
    stat.state = line[close + 2];
    stat.parent = std::atoi(line.c_str() + close + 4);
    return stat;
}

// The state letter, or 0 once the process is gone.
inline char ProcessState(int pid)
{
    const std::optional<ProcessStat> stat = ReadProcessStat(pid);
    return stat ? stat->state : 0;
}
