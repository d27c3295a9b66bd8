#pragma once

#include <cstdint>
#include <string>

namespace platform {

// The memory the system could give this program now without swapping, in bytes.
std::uint64_t AvailableMemory();
// Full path of the running executable.
std::string ExecutablePath();
// The value of an environment variable; empty when it is unset.
std::string EnvironmentVariable(const std::string& name);
// The user's profile folder (USERPROFILE, HOME); empty when unset.
std::string UserProfileFolder();
// Creates one folder level; false on any failure.
bool CreateFolder(const std::string& path);
// Creates every missing level of a folder path, new levels for the user
// alone; true when the folder exists afterwards.
bool CreateFolderPath(const std::string& path);
// Where the user's own settings of programs go, without a final separator:
// $XDG_CONFIG_HOME, else ~/.config, on POSIX; %APPDATA% on Windows. Empty
// when there is no such place.
std::string UserSettingsFolder();
// The program's own folder for this user's files, without a final separator:
// $XDG_CONFIG_HOME/durvan (~/.config/durvan) on POSIX, %APPDATA%\Durvan on
// Windows. Empty when neither can be known.
std::string UserProgramFolder();
// True only for a file: a folder does not count.
bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);
bool DeleteFileAt(const std::string& path);
// True when both files exist and the first was last written before the second.
bool WrittenBefore(const std::string& path, const std::string& other);
// What tells one state of a file from another without reading it: its size
// and times (on POSIX also the change time, which no program can set, and its
// inode). Equal stamps: the file was not written or replaced in between. An
// empty stamp for what is no file.
struct FileStamp {
    std::uint64_t size = 0;
    std::int64_t written = 0;
    std::int64_t changed = 0;
    std::uint64_t identity = 0;
    bool exists = false;
    bool operator==(const FileStamp&) const = default;
};
[[nodiscard]] FileStamp StampOf(const std::string& path);
// True when the file's times lie far enough back (two seconds) that a write
// now would give it another stamp: file times are coarser than writes, so a
// file written again at once can keep its stamp.
[[nodiscard]] bool StampSettled(const FileStamp& stamp);
// Moves from over to, replacing it in one step; false on failure.
bool RenameFile(const std::string& from, const std::string& to);
// The file a path names, through any symbolic links; the path itself when it
// cannot be resolved.
std::string ResolvedPath(const std::string& path);
// Gives to the access rights of from, so that a file written anew keeps them.
void CopyPermissions(const std::string& from, const std::string& to);
// True when an existing file may be written: false for a file marked
// read-only (no write permission), for the superuser too.
bool CanWriteFile(const std::string& path);
// The local date and time as days (1.0 is one day), like the runtime's clock.
double NowInDays();
// Days (1.0 is one day) on a clock that never steps: neither the clock
// changes of summer time nor a set clock move it. Every wait is measured on it.
double MonotonicDays();
// Searches PATH for an executable of that name; empty when there is none.
std::string FindOnPath(const std::string& name);

} // namespace platform
