/*
 * Answers questions about files, folders, the environment, memory and time through Windows calls,
 * with UTF-8 paths and names converted to UTF-16 at each call. Failed system calls come back as
 * false, zero or an empty value, not as exceptions. EnvironmentVariable feeds the folder lookups
 * and FindOnPath, while StampOf supplies what StampSettled judges. NowInDays and MonotonicDays
 * both count days but from different starting points, so their values must not be mixed.
 */
#include "platform/system.h"

#include <windows.h>

#include "platform/win32/wide_text.h"

namespace platform {

std::uint64_t AvailableMemory()
{
    MEMORYSTATUSEX status{};
    // GlobalMemoryStatusEx fails unless the size is filled in beforehand.
    status.dwLength = sizeof status;
    return GlobalMemoryStatusEx(&status) ? std::uint64_t(status.ullAvailPhys) : 0;
}

namespace {

constexpr DWORD NoFile = INVALID_FILE_ATTRIBUTES;

// Days from 1899-12-30 to the given date, by the proleptic Gregorian calendar.
long DaysSince1899(int year, int month, int day)
{
    // Years are counted from March, which puts the leap day last; January and February belong to
    // the year before.
    year -= month <= 2;
    // Integer division cuts towards zero, so negative years are shifted first to round down.
    const long era = (year >= 0 ? year : year - 399) / 400;
    const long yearOfEra = year - era * 400;
    // March is month 0 here, and the fraction adds up the uneven month lengths: 1 May gives (153 *
    // 2 + 2) / 5 = 61, the days of March and April.
    const long dayOfYear = (153 * (month + (month > 2 ? -3 : 9)) + 2) / 5 + day - 1;
    const long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    // For 1970-01-01 the era is 4 and the day of the era 135080, so 584388 + 135080 - 719468
    // leaves 0 and the result is 25569.
    return era * 146097 + dayOfEra - 719468 + 25569; // 719468: 0000-03-01 to 1970-01-01
}

} // namespace

std::string ExecutablePath()
{
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        // A path that does not fit is cut and the buffer's full size returned, so only a smaller
        // length proves it whole; otherwise the buffer doubles, 260 to 520 and on.
        const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0)
            return {};
        if (length < path.size()) {
            path.resize(length);
            return Utf8FromWide(path);
        }
        path.resize(path.size() * 2);
    }
}

std::string EnvironmentVariable(const std::string& name)
{
    const std::wstring wideName = WideFromUtf8(name);
    // Without a buffer the call counts the closing NUL, with one it does not: for "abc" it gives
    // 4, then 3, and the second resize drops the NUL. A variable set to nothing reads the same as
    // an unset one.
    const DWORD size = GetEnvironmentVariableW(wideName.c_str(), nullptr, 0);
    if (size == 0)
        return {};
    std::wstring value(size, L'\0');
    value.resize(GetEnvironmentVariableW(wideName.c_str(), value.data(), size));
    return Utf8FromWide(value);
}

std::string UserProfileFolder() { return EnvironmentVariable("USERPROFILE"); }

bool CreateFolder(const std::string& path) { return CreateDirectoryW(WideFromUtf8(path).c_str(), nullptr) != 0; }

bool CreateFolderPath(const std::string& path)
{
    // The search starts past a root such as "C:\", so "C:\a\b" makes "C:\a" here and the whole
    // path below. Results are ignored because a folder that already exists also fails; the final
    // check decides.
    for (std::size_t end = path.find_first_of("\\/", 3); end != std::string::npos;
         end = path.find_first_of("\\/", end + 1))
        CreateDirectoryW(WideFromUtf8(path.substr(0, end)).c_str(), nullptr);
    CreateDirectoryW(WideFromUtf8(path).c_str(), nullptr);
    return FolderExists(path);
}

std::string UserSettingsFolder()
{
    // The roaming profile's settings, where Windows programs keep theirs; a
    // relative value counts as unset.
    std::string appData = EnvironmentVariable("APPDATA");
    // Accepts a drive with a slash after it, or a network path; "C:data" depends on the drive's
    // current folder and is refused.
    const bool absolute = (appData.size() > 2 && appData[1] == ':' && (appData[2] == '\\' || appData[2] == '/')) ||
                          appData.rfind("\\\\", 0) == 0;
    if (!absolute)
        return {};
    // Stops at three characters so that "C:\" keeps its slash, without which it would no longer
    // name the root.
    while (appData.size() > 3 && (appData.back() == '\\' || appData.back() == '/'))
        appData.pop_back();
    return appData;
}

std::string UserProgramFolder()
{
    const std::string appData = EnvironmentVariable("APPDATA");
    return appData.empty() ? std::string() : appData + "\\Durvan";
}

bool FileExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
    return attributes != NoFile && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool FolderExists(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
    return attributes != NoFile && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

bool DeleteFileAt(const std::string& path) { return DeleteFileW(WideFromUtf8(path).c_str()) != 0; }

// False also when the times are equal or when either path cannot be queried.
bool WrittenBefore(const std::string& path, const std::string& other)
{
    WIN32_FILE_ATTRIBUTE_DATA first;
    WIN32_FILE_ATTRIBUTE_DATA second;
    if (!GetFileAttributesExW(WideFromUtf8(path).c_str(), GetFileExInfoStandard, &first) ||
        !GetFileAttributesExW(WideFromUtf8(other).c_str(), GetFileExInfoStandard, &second))
        return false;
    return CompareFileTime(&first.ftLastWriteTime, &second.ftLastWriteTime) < 0;
}

FileStamp StampOf(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA info;
    if (!GetFileAttributesExW(WideFromUtf8(path).c_str(), GetFileExInfoStandard, &info) ||
        (info.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        return {};
    // Joins the two halves of a FILETIME into one count of 100-nanosecond ticks, the unit
    // StampSettled reckons in.
    const auto ticks = [](const FILETIME& time) {
        return static_cast<std::int64_t>((std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime);
    };
    // A file put in place of another keeps its own creation time.
    return {(std::uint64_t(info.nFileSizeHigh) << 32) | info.nFileSizeLow, ticks(info.ftLastWriteTime),
            ticks(info.ftCreationTime), 0, true};
}

bool StampSettled(const FileStamp& stamp)
{
    FILETIME now;
    GetSystemTimeAsFileTime(&now);
    const auto nowTicks = static_cast<std::int64_t>((std::uint64_t(now.dwHighDateTime) << 32) | now.dwLowDateTime);
    // Two seconds in ticks. A write time later than the clock gives a negative age and so counts
    // as not settled.
    constexpr std::int64_t SettledTicks = 2 * 10'000'000;
    return stamp.exists && nowTicks - stamp.written >= SettledTicks;
}

bool RenameFile(const std::string& from, const std::string& to)
{
    // A reader that has the old file open holds its name for a moment; the
    // move waits for it as long as a reader of a small file needs.
    constexpr int Attempts = 100, PauseMs = 10;
    const std::wstring source = WideFromUtf8(from), target = WideFromUtf8(to);
    for (int attempt = 1;; ++attempt) {
        if (MoveFileExW(source.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING))
            return true;
        const DWORD error = GetLastError();
        // Only a sharing or access error is worth another try; the pauses add up to about a second
        // (99 of 10 ms) before giving up.
        if ((error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) || attempt == Attempts) {
            // Leaves the move's own error as the last one for the caller to read.
            SetLastError(error);
            return false;
        }
        Sleep(PauseMs);
    }
}

// Links to files are rare here; the path is used as given.
std::string ResolvedPath(const std::string& path) { return path; }

// The only right a Windows file carries, read-only, cannot be set on a file
// that is being replaced.
void CopyPermissions(const std::string&, const std::string&) {}

// Judges by the attributes alone, without opening the file; a missing file gives false.
bool CanWriteFile(const std::string& path)
{
    const DWORD attributes = GetFileAttributesW(WideFromUtf8(path).c_str());
    return attributes != NoFile && !(attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY));
}

double NowInDays()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    // The time of day becomes the fraction: 18:00 is 64800000 ms, or 0.75 of a day. It is local
    // time, so it jumps when the clock is changed.
    const double milliseconds = ((now.wHour * 60.0 + now.wMinute) * 60.0 + now.wSecond) * 1000.0 + now.wMilliseconds;
    return DaysSince1899(now.wYear, now.wMonth, now.wDay) + milliseconds / 86400000.0;
}

// Counts from the system's start, so only the difference of two values means anything.
double MonotonicDays() { return static_cast<double>(GetTickCount64()) / 86400000.0; }

std::string FindOnPath(const std::string& name)
{
    if (name.empty())
        return {};
    // The name as given wins over the same name with ".exe" added.
    const auto found = [](const std::string& path) {
        if (FileExists(path))
            return path;
        return FileExists(path + ".exe") ? path + ".exe" : std::string();
    };
    // A name with a folder or drive in it is checked where it points, and PATH is not searched.
    if (name.find_first_of("\\/:") != std::string::npos)
        return found(name);
    const std::string path = EnvironmentVariable("PATH");
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = path.find(';', start);
        const std::string folder = path.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Empty entries, as between two semicolons, are passed over rather than read as the
        // current folder.
        if (!folder.empty()) {
            const std::string candidate = found(folder + (folder.back() == '\\' ? "" : "\\") + name);
            if (!candidate.empty())
                return candidate;
        }
        if (end == std::string::npos)
            return {};
        start = end + 1;
    }
}

} // namespace platform
