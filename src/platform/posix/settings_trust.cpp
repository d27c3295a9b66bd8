#include "platform/settings_trust.h"

#include <climits>
#include <cstdlib>
#include <vector>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// The user's primary group with no one listed in it: what Debian gives every
// user, where a umask of 002 makes files group-writable as a matter of course.
bool IsPrivateGroup(gid_t group)
{
    if (group != getgid())
        return false;
    std::vector<char> buffer(16384);
    struct group entry {};
    struct group* found = nullptr;
    if (getgrgid_r(group, &entry, buffer.data(), buffer.size(), &found) != 0 || !found)
        return false;
    return !found->gr_mem || !found->gr_mem[0];
}

bool OthersMayWrite(const struct stat& info)
{
    const uid_t user = getuid();
    if (info.st_uid != user && info.st_uid != 0)
        return true;
    if ((info.st_mode & S_IWGRP) && !IsPrivateGroup(info.st_gid) && !(S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX)))
        return true;
    return (info.st_mode & S_IWOTH) && !(S_ISDIR(info.st_mode) && (info.st_mode & S_ISVTX));
}

// path and each folder above it, by their names as given: a link on the way
// is judged as the entry it is, and what it leads to by the resolved path.
std::string FirstWritableUpwards(std::string path)
{
    while (!path.empty()) {
        struct stat info;
        if (lstat(path.c_str(), &info) != 0 || (!S_ISLNK(info.st_mode) && OthersMayWrite(info)))
            return path;
        if (path == "/")
            break;
        const std::size_t slash = path.find_last_of('/');
        path = slash == std::string::npos ? std::string() : slash == 0 ? std::string("/") : path.substr(0, slash);
    }
    return {};
}

} // namespace

std::string WritableByOthers(const std::string& file)
{
    if (std::string given = FirstWritableUpwards(file); !given.empty())
        return given;
    char resolved[PATH_MAX];
    if (!realpath(file.c_str(), resolved))
        return file;
    return FirstWritableUpwards(resolved);
}

} // namespace platform
