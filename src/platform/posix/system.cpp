/*
 * Answers questions about the machine and its files through POSIX calls: free memory, folders,
 * file state, clocks and where a program lies. It keeps no state of its own between calls, and a
 * failed lookup shows as an empty string, 0 or false. The folder lookups build on one another,
 * from the environment to the home folder, the settings folder and the program's own folder, and
 * an empty result passes down that chain. A file stamp is taken first and judged against the clock
 * afterwards, without touching the file again.
 */
#include "platform/system.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include <limits.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/process.h"

namespace platform {

std::uint64_t AvailableMemory()
{
    // Linux counts what the page cache would give back too; elsewhere the free pages.
    if (FILE* info = std::fopen("/proc/meminfo", "r")) {
        char line[256];
        unsigned long long kib = 0;
        bool found = false;
        // sscanf returns 1 only when the label matches and a number follows, so other lines leave
        // kib alone and the loop runs on.
        while (!found && std::fgets(line, sizeof line, info))
            found = std::sscanf(line, "MemAvailable: %llu kB", &kib) == 1;
        std::fclose(info);
        if (found)
            return std::uint64_t(kib) * 1024;
    }
    // sysconf gives -1 for a value it cannot tell; the result is then 0, which means unknown as
    // well as none.
    const long pages = sysconf(_SC_AVPHYS_PAGES);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return pages > 0 && pageSize > 0 ? std::uint64_t(pages) * std::uint64_t(pageSize) : 0;
}

namespace {

// Day 0 of the date-time clock is 1899-12-30; the Unix epoch is day 25569.
constexpr double UnixEpochInDays = 25569.0;
constexpr double SecondsPerDay = 86400.0;

} // namespace

std::string ExecutablePath()
{
    std::string path(PATH_MAX, '\0');
    for (;;) {
        const ssize_t length = readlink("/proc/self/exe", path.data(), path.size());
        if (length < 0)
            return {};
        // readlink neither ends the text with a null nor reports a cut. A length equal to the
        // buffer, say 4096 of 4096, may be a cut path, so the buffer doubles and the link is read
        // again.
        if (static_cast<std::size_t>(length) < path.size()) {
            path.resize(static_cast<std::size_t>(length));
            return path;
        }
        path.resize(path.size() * 2);
    }
}

std::string EnvironmentVariable(const std::string& name)
{
    const char* value = std::getenv(name.c_str());
    return value ? value : "";
}

std::string UserProfileFolder() { return EnvironmentVariable("HOME"); }

bool CreateFolder(const std::string& path) { return mkdir(path.c_str(), 0777) == 0; }

bool CreateFolderPath(const std::string& path)
{
    // Settings folders are private (the XDG base directories ask for 0700).
    constexpr mode_t PrivateFolder = 0700;
    // The search starts at 1 to skip the root's slash: "/home/u/.config" tries "/home", then
    // "/home/u", and the whole path after the loop. Results are ignored because mkdir also fails
    // on a folder that exists; the check at the end decides.
    for (std::size_t end = path.find('/', 1); end != std::string::npos; end = path.find('/', end + 1))
        mkdir(path.substr(0, end).c_str(), PrivateFolder);
    mkdir(path.c_str(), PrivateFolder);
    return FolderExists(path);
}

std::string UserSettingsFolder()
{
    // The XDG base directories: a relative XDG_CONFIG_HOME counts as unset.
    const std::string configHome = EnvironmentVariable("XDG_CONFIG_HOME");
    if (!configHome.empty() && configHome.front() == '/')
        return configHome;
    const std::string home = UserProfileFolder();
    return home.empty() ? std::string() : home + "/.config";
}

std::string UserProgramFolder()
{
    const std::string settings = UserSettingsFolder();
    // Without the test, an unknown settings folder would give "/durvan", a folder in the root.
    return settings.empty() ? std::string() : settings + "/durvan";
}

bool FileExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

bool FolderExists(const std::string& path)
{
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool DeleteFileAt(const std::string& path) { return unlink(path.c_str()) == 0; }

bool WrittenBefore(const std::string& path, const std::string& other)
{
    struct stat first;
    struct stat second;
    if (stat(path.c_str(), &first) != 0 || stat(other.c_str(), &second) != 0)
        return false;
    // Nanoseconds count only within the same second. Equal times give false in both directions, as
    // does a file that cannot be examined.
    if (first.st_mtim.tv_sec != second.st_mtim.tv_sec)
        return first.st_mtim.tv_sec < second.st_mtim.tv_sec;
    return first.st_mtim.tv_nsec < second.st_mtim.tv_nsec;
}

FileStamp StampOf(const std::string& path)
{
    struct stat info;
    if (stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode))
        return {};
    const auto ns = [](const timespec& time) { return std::int64_t(time.tv_sec) * 1000000000 + time.tv_nsec; };
    // Inode numbers are unique only within one file system, so the device number is mixed into the
    // upper 16 bits.
    return {static_cast<std::uint64_t>(info.st_size), ns(info.st_mtim), ns(info.st_ctim),
            static_cast<std::uint64_t>(info.st_ino) ^ (static_cast<std::uint64_t>(info.st_dev) << 48), true};
}

bool StampSettled(const FileStamp& stamp)
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t nowNs = std::int64_t(now.tv_sec) * 1000000000 + now.tv_nsec;
    constexpr std::int64_t SettledNs = 2'000'000'000;
    // Both times must lie at least two seconds back: a file written 1.5 seconds ago is not
    // settled. A time in the future gives a negative difference and is not settled either.
    return stamp.exists && nowNs - stamp.written >= SettledNs && nowNs - stamp.changed >= SettledNs;
}

bool RenameFile(const std::string& from, const std::string& to) { return rename(from.c_str(), to.c_str()) == 0; }

std::string ResolvedPath(const std::string& path)
{
    char resolved[PATH_MAX];
    return realpath(path.c_str(), resolved) ? std::string(resolved) : path;
}

void CopyPermissions(const std::string& from, const std::string& to)
{
    struct stat info;
    // The mask drops the file type and keeps the permission, set-id and sticky bits.
    if (stat(from.c_str(), &info) == 0)
        chmod(to.c_str(), info.st_mode & 07777);
}

bool CanWriteFile(const std::string& path)
{
    // access() lets the superuser write anything; a file without any write
    // bit is read-only by the owner's intent, so it counts as such for root too.
    struct stat info;
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && (info.st_mode & 0222) != 0 &&
           access(path.c_str(), W_OK) == 0;
}

double NowInDays()
{
    timespec now;
    clock_gettime(CLOCK_REALTIME, &now);
    tm local;
    localtime_r(&now.tv_sec, &local);
    // tm_gmtoff is the local offset in seconds east of UTC, daylight saving included. At epoch
    // second 0 with an offset of 3600 the result is 25569 + 3600 / 86400, about 25569.0417.
    const double localSeconds = static_cast<double>(now.tv_sec) + static_cast<double>(local.tm_gmtoff);
    return UnixEpochInDays + (localSeconds + now.tv_nsec / 1e9) / SecondsPerDay;
}

// The starting point of this clock is arbitrary, so only the difference of two results means
// anything; setting the system time does not make it jump.
double MonotonicDays()
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9) / SecondsPerDay;
}

std::string FindOnPath(const std::string& name)
{
    if (name.empty())
        return {};
    if (name.find('/') != std::string::npos) {
        if (!IsExecutable(name))
            return {};
        // Programs start in another folder, where a relative path means something else.
        if (name.front() == '/')
            return name;
        char here[PATH_MAX];
        return getcwd(here, sizeof here) ? std::string(here) + "/" + name : std::string();
    }
    std::string path = EnvironmentVariable("PATH");
    // EnvironmentVariable returns the same empty string for unset and empty, so getenv is asked
    // directly. A PATH that is set but empty gets no default and finds nothing.
    if (std::getenv("PATH") == nullptr) {
        // The C library's own default search path, as execvp would use.
        char defaultPath[256] = "/bin:/usr/bin";
        confstr(_CS_PATH, defaultPath, sizeof defaultPath);
        path = defaultPath;
    }
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find(':', start);
        // For "/usr/bin:/bin" the first colon is at 8, giving "/usr/bin"; the next round starts at
        // 9, finds no colon and takes the rest.
        const std::string folder = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // An empty entry would mean the current folder; a program is never
        // taken from wherever the process happens to be.
        if (!folder.empty() && folder.front() == '/') {
            const std::string candidate = folder + (folder.back() == '/' ? "" : "/") + name;
            if (IsExecutable(candidate))
                return candidate;
        }
        if (end == std::string::npos)
            return {};
        start = end + 1;
    }
}

} // namespace platform
