/*
 * Checks the POSIX platform functions against the real system: the program's own path, the home
 * and settings folders, folder creation, local time, the search on PATH and links. Input reaches
 * several of them through environment variables, so ScopedVariable sets one and its destructor
 * restores it at the end of the scope. Files and folders come from a TempFolder. Environment, time
 * zone and current folder belong to the whole process, so these tests must not run at the same
 * time in threads of one process.
 */
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <errno.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/system.h"
#include "support/temp_folder.h"

namespace {

// Sets an environment variable for one test and puts the old value back.
class ScopedVariable {
public:
    // The old value is copied into a string before Set runs, because setenv may invalidate the
    // pointer that getenv returned.
    ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name)
    {
        if (const char* old = std::getenv(name))
            old_ = old;
        Set(value);
    }
    ~ScopedVariable() { Set(old_); }
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    void Set(const std::optional<std::string>& value)
    {
        if (value)
            setenv(name_, value->c_str(), 1);
        else
            unsetenv(name_);
        // The C library keeps the time zone it last read, so a changed or restored TZ must be read
        // again before local time is asked for.
        tzset();
    }

    // The pointer is kept, not the text, so the name must outlive the object; the tests pass
    // literals.
    const char* name_;
    std::optional<std::string> old_;
};

// Day 0 is 30 December 1899, which puts 1 January 1970 at day 25569; noon UTC of that day, 43200
// seconds in, gives 25569.5.
double UnixNowInDays() { return 25569.0 + static_cast<double>(std::time(nullptr)) / 86400.0; }

} // namespace

TEST(PosixSystem, ExecutablePathIsThisProgram)
{
    const std::string path = platform::ExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    struct stat self, reported;
    ASSERT_EQ(stat(program_invocation_name, &self), 0);
    ASSERT_EQ(stat(path.c_str(), &reported), 0) << path;
    // The two paths may be spelled differently, so the files are compared; an inode number is
    // unique only within its device, hence both checks.
    EXPECT_EQ(self.st_ino, reported.st_ino) << path;
    EXPECT_EQ(self.st_dev, reported.st_dev) << path;
}

TEST(PosixSystem, ProfileFolderIsHome)
{
    {
        ScopedVariable home("HOME", "/home/uczen z odstępem");
        EXPECT_EQ(platform::UserProfileFolder(), "/home/uczen z odstępem");
        EXPECT_EQ(platform::EnvironmentVariable("HOME"), "/home/uczen z odstępem");
    }
    ScopedVariable home("HOME", std::nullopt);
    EXPECT_EQ(platform::UserProfileFolder(), "");
}

// The XDG base directories: an absolute XDG_CONFIG_HOME, else ~/.config.
TEST(PosixSystem, UserSettingsFolderFollowsXdgConfigHome)
{
    struct Case {
        const char* name;
        std::optional<std::string> configHome, home;
        std::string folder;
    };
    for (const Case& c : std::vector<Case>{
             {"set and absolute", "/srv/ustawienia ucznia", "/home/ala", "/srv/ustawienia ucznia"},
             {"unset", std::nullopt, "/home/ala", "/home/ala/.config"},
             {"empty", "", "/home/ala", "/home/ala/.config"},
             {"relative: counts as unset", "ustawienia", "/home/ala", "/home/ala/.config"},
             {"neither", std::nullopt, std::nullopt, ""}}) {
        ScopedVariable configHome("XDG_CONFIG_HOME", c.configHome);
        ScopedVariable home("HOME", c.home);
        EXPECT_EQ(platform::UserSettingsFolder(), c.folder) << c.name;
    }
}

// Every missing level is made, for the user alone; what was there stays.
TEST(PosixSystem, CreateFolderPathMakesEveryLevel)
{
    const TempFolder folder;
    // 0755 differs from the 0700 expected of new levels, so a change to the existing folder's
    // rights would show below.
    chmod(folder.path().c_str(), 0755);
    EXPECT_TRUE(platform::CreateFolderPath(folder.File("a/b/c")));
    EXPECT_TRUE(std::filesystem::is_directory(folder.File("a/b/c")));
    struct stat info {};
    ASSERT_EQ(stat(folder.File("a/b").c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    EXPECT_TRUE(platform::CreateFolderPath(folder.File("a/b")));
    ASSERT_EQ(stat(folder.path().c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0755u) << "an existing level keeps its rights";
    folder.Write("file", "");
    EXPECT_FALSE(platform::CreateFolderPath(folder.File("file/d")));
}

TEST(PosixSystem, NowInDaysIsLocalTimeSince1899)
{
    {
        ScopedVariable zone("TZ", "UTC0");
        EXPECT_NEAR(platform::NowInDays(), UnixNowInDays(), 2.0 / 86400);
    }
    // Five hours east of Greenwich, without summer time.
    ScopedVariable zone("TZ", "<+05>-5");
    // POSIX counts the TZ offset westwards, so -5 means east and adds 5/24 of a day; two seconds
    // of slack cover the time between the two clock readings.
    EXPECT_NEAR(platform::NowInDays(), UnixNowInDays() + 5.0 / 24, 2.0 / 86400);
}

TEST(PosixSystem, FindOnPath)
{
    TempFolder folder;
    const std::string first = folder.MakeFolder("first");
    const std::string second = folder.MakeFolder("second");
    const std::string current = folder.MakeFolder("current");
    folder.WriteScript("first/both", "");
    folder.WriteScript("second/both", "");
    folder.WriteScript("second/only-second", "");
    // A plain file and, below, a folder stand first on PATH under names that are scripts in the
    // second folder, so the search must pass them over and go on.
    folder.Write("first/not-executable", "");
    folder.WriteScript("second/not-executable", "");
    folder.MakeFolder("first/a-folder");
    folder.WriteScript("second/a-folder", "");
    folder.WriteScript("current/in-current", "");
    const std::filesystem::path previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(current);
    // Declared after the TempFolder, this is destroyed first, so the process leaves the folder
    // before the TempFolder's own destructor runs, even when the test returns early.
    struct Back {
        std::filesystem::path folder;
        ~Back() { std::filesystem::current_path(folder); }
    } back{previousFolder};

    {
        // The empty entry and the relative one would both mean the current folder.
        ScopedVariable path("PATH", first + ":" + ":.:" + second);
        // A name with a slash is not searched for but taken as a path, and a relative one comes
        // back joined to the current folder. MakeFolder's results end in a slash, so a name can be
        // appended directly.
        struct Case { std::string name, found; };
        for (const Case& c : std::vector<Case>{
                 {"both", first + "both"},
                 {"only-second", second + "only-second"},
                 {"not-executable", second + "not-executable"},
                 {"a-folder", second + "a-folder"},
                 {"in-current", ""},
                 {"missing", ""},
                 {"", ""},
                 {second + "both", second + "both"},
                 {first + "not-executable", ""},
                 {"./in-current", current + "./in-current"},
             })
            EXPECT_EQ(platform::FindOnPath(c.name), c.found) << c.name;
    }
    {
        ScopedVariable path("PATH", std::nullopt);
        const std::string sh = platform::FindOnPath("sh");
        EXPECT_TRUE(sh == "/bin/sh" || sh == "/usr/bin/sh") << sh;
    }
}

TEST(PosixSystem, LinksCountAsWhatTheyLeadTo)
{
    TempFolder folder;
    folder.Write("file.pas", "x");
    ASSERT_EQ(symlink(folder.File("file.pas").c_str(), folder.File("link").c_str()), 0);
    ASSERT_EQ(symlink(folder.File("gone").c_str(), folder.File("dangling").c_str()), 0);
    EXPECT_TRUE(platform::FileExists(folder.File("link")));
    EXPECT_FALSE(platform::FolderExists(folder.File("link")));
    EXPECT_FALSE(platform::FileExists(folder.File("dangling")));
    EXPECT_FALSE(platform::FolderExists(folder.File("dangling")));
}
