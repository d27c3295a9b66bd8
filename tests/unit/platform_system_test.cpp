#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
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
        tzset();
    }

    const char* name_;
    std::optional<std::string> old_;
};

double UnixNowInDays() { return 25569.0 + static_cast<double>(std::time(nullptr)) / 86400.0; }

} // namespace

TEST(PlatformSystem, ExecutablePathIsThisProgram)
{
    const std::string path = platform::ExecutablePath();
    ASSERT_FALSE(path.empty());
    EXPECT_EQ(path.front(), '/');
    struct stat self, reported;
    ASSERT_EQ(stat(program_invocation_name, &self), 0);
    ASSERT_EQ(stat(path.c_str(), &reported), 0) << path;
    EXPECT_EQ(self.st_ino, reported.st_ino) << path;
    EXPECT_EQ(self.st_dev, reported.st_dev) << path;
}

TEST(PlatformSystem, ProfileFolderIsHome)
{
    {
        ScopedVariable home("HOME", "/home/uczen z odstępem");
        EXPECT_EQ(platform::UserProfileFolder(), "/home/uczen z odstępem");
        EXPECT_EQ(platform::EnvironmentVariable("HOME"), "/home/uczen z odstępem");
    }
    ScopedVariable home("HOME", std::nullopt);
    EXPECT_EQ(platform::UserProfileFolder(), "");
}

TEST(PlatformSystem, CreateFolderMakesOneLevelOnly)
{
    TempFolder folder;
    EXPECT_TRUE(platform::CreateFolder(folder.File("Programy_PAS")));
    EXPECT_TRUE(platform::FolderExists(folder.File("Programy_PAS")));
    EXPECT_FALSE(platform::CreateFolder(folder.File("Programy_PAS")));
    EXPECT_FALSE(platform::CreateFolder(folder.File("missing/Programy_PAS")));
    EXPECT_FALSE(folder.Exists("missing"));
}

TEST(PlatformSystem, FileAndFolderTests)
{
    TempFolder folder;
    folder.Write("file.pas", "x");
    folder.MakeFolder("sub");
    ASSERT_EQ(symlink(folder.File("file.pas").c_str(), folder.File("link").c_str()), 0);
    ASSERT_EQ(symlink(folder.File("gone").c_str(), folder.File("dangling").c_str()), 0);
    struct Case { std::string name; bool file, folder; };
    for (const Case& c : std::vector<Case>{
             {"file.pas", true, false},
             {"sub", false, true},
             {"link", true, false},
             {"dangling", false, false},
             {"missing", false, false},
             {"", false, true},
         }) {
        EXPECT_EQ(platform::FileExists(folder.File(c.name)), c.file) << c.name;
        EXPECT_EQ(platform::FolderExists(folder.File(c.name)), c.folder) << c.name;
    }
    EXPECT_FALSE(platform::FileExists(""));
}

TEST(PlatformSystem, DeleteAndRename)
{
    TempFolder folder;
    folder.Write("a.txt", "new");
    folder.Write("b.txt", "old");
    EXPECT_TRUE(platform::RenameFile(folder.File("a.txt"), folder.File("b.txt")));
    EXPECT_FALSE(folder.Exists("a.txt"));
    EXPECT_EQ(folder.Read("b.txt"), "new");
    EXPECT_FALSE(platform::RenameFile(folder.File("a.txt"), folder.File("b.txt")));
    EXPECT_EQ(folder.Read("b.txt"), "new");

    EXPECT_TRUE(platform::DeleteFileAt(folder.File("b.txt")));
    EXPECT_FALSE(folder.Exists("b.txt"));
    EXPECT_FALSE(platform::DeleteFileAt(folder.File("b.txt")));
}

TEST(PlatformSystem, CanWriteFile)
{
    TempFolder folder;
    folder.Write("rw.par", "x");
    folder.Write("ro.par", "x");
    chmod(folder.File("ro.par").c_str(), 0444);
    folder.MakeFolder("sub");
    struct Case { std::string name; bool writable; };
    for (const Case& c : std::vector<Case>{
             {"rw.par", true},
             {"ro.par", false}, // for the superuser too
             {"sub", false},
             {"missing.par", false},
         })
        EXPECT_EQ(platform::CanWriteFile(folder.File(c.name)), c.writable) << c.name;
}

TEST(PlatformSystem, NowInDaysIsLocalTimeSince1899)
{
    {
        ScopedVariable zone("TZ", "UTC0");
        EXPECT_NEAR(platform::NowInDays(), UnixNowInDays(), 2.0 / 86400);
    }
    // Five hours east of Greenwich, without summer time.
    ScopedVariable zone("TZ", "<+05>-5");
    EXPECT_NEAR(platform::NowInDays(), UnixNowInDays() + 5.0 / 24, 2.0 / 86400);
}

TEST(PlatformSystem, NowInDaysCountsMilliseconds)
{
    const double before = platform::NowInDays();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    const double after = platform::NowInDays();
    EXPECT_GE(after - before, 2.9e-3 / 86400);
}

TEST(PlatformSystem, FindOnPath)
{
    TempFolder folder;
    const std::string first = folder.MakeFolder("first");
    const std::string second = folder.MakeFolder("second");
    const std::string current = folder.MakeFolder("current");
    folder.WriteScript("first/both", "");
    folder.WriteScript("second/both", "");
    folder.WriteScript("second/only-second", "");
    folder.Write("first/not-executable", "");
    folder.WriteScript("second/not-executable", "");
    folder.MakeFolder("first/a-folder");
    folder.WriteScript("second/a-folder", "");
    folder.WriteScript("current/in-current", "");
    const std::filesystem::path previousFolder = std::filesystem::current_path();
    std::filesystem::current_path(current);
    struct Back {
        std::filesystem::path folder;
        ~Back() { std::filesystem::current_path(folder); }
    } back{previousFolder};

    {
        // The empty entry and the relative one would both mean the current folder.
        ScopedVariable path("PATH", first + ":" + ":.:" + second);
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
