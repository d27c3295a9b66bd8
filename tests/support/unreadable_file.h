#pragma once

#include <cerrno>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// A regular file with a size that opens and then fails to read: the kernel
// has no speed to tell for the loopback interface, and says EINVAL.
inline const std::string UnreadableFile = "/sys/class/net/lo/speed";

// True when UnreadableFile behaves as such here; a test skips otherwise.
inline bool UnreadableFileFails()
{
    struct stat info {};
    if (stat(UnreadableFile.c_str(), &info) != 0 || !S_ISREG(info.st_mode) || info.st_size == 0)
        return false;
    const int fd = open(UnreadableFile.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char byte;
    const bool fails = read(fd, &byte, 1) < 0 && errno == EINVAL;
    close(fd);
    return fails;
}

#define SKIP_UNLESS_UNREADABLE_FILE()                                                   \
    if (!UnreadableFileFails())                                                           \
    GTEST_SKIP() << UnreadableFile << " is missing or reads here"
