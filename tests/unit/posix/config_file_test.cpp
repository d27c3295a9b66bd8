#include <array>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "commands/configuration.h"
#include "globals/GlobalVar.h"
#include "globals/config_file.h"
#include "globals/startup.h"
#include "platform/errors.h"
#include "support/environment.h"
#include "support/fresh_globals.h"
#include "support/hostile_files.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "unit/config_file_fixture.h"

namespace {

using PosixConfigFile = ConfigFile;

// Nothing that is no real configuration holds up the start: a FIFO would
// block the open for ever, a link to /dev/zero would fill the memory.
TEST_F(PosixConfigFile, LoadTreatsWhatIsNoConfigurationAsMissing)
{
    struct Case { std::string name; std::function<void()> make; };
    const std::vector<Case> cases{
        {"a folder", [&] { folder.MakeFolder("Durvan.par"); }},
        {"a FIFO", [&] { MakeFifo(ConfigPath()); }},
        {"a link to /dev/zero", [&] { MakeLinkToZero(ConfigPath()); }},
        {"a file far larger than six paths", [&] {
             folder.Write("Durvan.par", "/usr/bin/vi\r\n");
             ASSERT_EQ(truncate(ConfigPath().c_str(), 64 * 1024 * 1024), 0);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(ConfigPath());
        c.make();
        SetConfiguredValues(kEarlier);
        ExpectEndsSoon(LoadConfig, ConfigPath());
        EXPECT_EQ(ConfiguredValues(), kEarlier);
    }
    EXPECT_TRUE(ui.boxes.empty());
}

// Saving replaces the file's content, not the user's arrangement of it: a
// link stays a link and the rights stay as they were.
TEST_F(PosixConfigFile, SaveKeepsALinkAndTheFilesRights)
{
    const TempFolder shared;
    shared.Write("wspolny.par", "old\r\n");
    chmod(shared.File("wspolny.par").c_str(), 0600);
    ASSERT_EQ(symlink(shared.File("wspolny.par").c_str(), ConfigPath().c_str()), 0);
    SetConfiguredValues({"/usr/bin/gedit", "", "", "", "", ""});
    EXPECT_EQ(SaveConfig().outcome, ConfigSaveResult::Outcome::Saved);
    struct stat link {};
    ASSERT_EQ(lstat(ConfigPath().c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_EQ(shared.Read("wspolny.par"), "/usr/bin/gedit\r\n\r\n\r\n\r\n\r\n\r\n");
    struct stat file {};
    ASSERT_EQ(stat(shared.File("wspolny.par").c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_TRUE(LeftTemporaries(shared, "wspolny.par").empty());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(PosixConfigFile, LoadReadsTheUsersOwnFileInsteadWhenItExists)
{
    struct Case {
        const char* name;
        bool besideProgram, usersOwn;
        std::string editor, inUse;
    };
    for (const Case& c : std::vector<Case>{{"both: the user's", true, true, "/user/ed", UserFile()},
                                           {"beside the program only", true, false, "/program/ed", ConfigPath()},
                                           {"the user's only", false, true, "/user/ed", UserFile()},
                                           {"none: the save goes beside the program", false, false, "", ConfigPath()}}) {
        std::filesystem::remove_all(settings.File("durvan"));
        std::filesystem::remove(ConfigPath());
        if (c.besideProgram)
            folder.Write("Durvan.par", "/program/ed\r\n");
        if (c.usersOwn) {
            settings.MakeFolder("durvan");
            settings.Write("durvan/Durvan.par", "/user/ed\r\n");
        }
        ResetGlobalPaths();
        FindProgramDir();
        LoadConfig();
        EXPECT_EQ(EditorPath, c.editor) << c.name;
        EXPECT_EQ(ConfigFileInUse(), c.inUse) << c.name;
    }
}

TEST_F(PosixConfigFile, SaveWritesWhereTheConfigurationWasRead)
{
    folder.Write("Durvan.par", "/program/ed\r\n");
    settings.MakeFolder("durvan");
    settings.Write("durvan/Durvan.par", "/user/ed\r\n");
    LoadConfig();
    EditorPath = "/usr/bin/geany";
    SaveConfiguration();
    EXPECT_EQ(settings.Read("durvan/Durvan.par"), "/usr/bin/geany\r\n\r\n\r\n\r\n\r\n\r\n");
    EXPECT_EQ(folder.Read("Durvan.par"), "/program/ed\r\n");
    EXPECT_TRUE(ui.boxes.empty());

    // Its folder removed meanwhile, it is made again.
    std::filesystem::remove_all(settings.File("durvan"));
    SaveConfiguration();
    EXPECT_EQ(settings.Read("durvan/Durvan.par"), "/usr/bin/geany\r\n\r\n\r\n\r\n\r\n\r\n");
    EXPECT_TRUE(ui.boxes.empty());
}

// A file the user protected, or a folder the program may not write (an
// installation under /usr, a read-only share): the user's own file takes the
// save, folders and all, without a box, and is the file in use from then on.
TEST_F(PosixConfigFile, SaveRefusedBesideTheProgramGoesToTheUsersOwnFile)
{
    struct Case {
        const char* name;
        std::function<void()> refuse;
        std::function<void()> allow;
        bool superuserMayWrite;
    };
    const std::vector<Case> cases{
        {"a read-only file", [&] { chmod(ConfigPath().c_str(), 0444); }, [&] { chmod(ConfigPath().c_str(), 0644); },
         false},
        {"a folder without write rights", [&] { chmod(folder.path().c_str(), 0555); },
         [&] { chmod(folder.path().c_str(), 0755); }, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.superuserMayWrite && geteuid() == 0)
            continue;
        std::filesystem::remove_all(settings.File("durvan"));
        folder.Write("Durvan.par", "old\r\n");
        ResetGlobalPaths();
        FindProgramDir();
        LoadConfig();
        c.refuse();
        SetConfiguredValues(kEarlier);
        SaveConfiguration();
        EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
        EXPECT_EQ(folder.Read("Durvan.par"), "old\r\n");
        EXPECT_EQ(settings.Read("durvan/Durvan.par"), "e\r\nc\r\nl\r\ng\r\nd\r\nh\r\n");
        struct stat info {};
        ASSERT_EQ(stat(settings.File("durvan").c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0700u) << "the settings folder is the user's alone";
        EXPECT_EQ(ConfigFileInUse(), UserFile());
        // From now on that file is the one read and written.
        EditorPath = "/usr/bin/geany";
        SaveConfiguration();
        ResetGlobalPaths();
        FindProgramDir();
        LoadConfig();
        EXPECT_EQ(EditorPath, "/usr/bin/geany");
        c.allow();
        EXPECT_EQ(folder.Read("Durvan.par"), "old\r\n");
    }
}

// The warning only when no place could be written, naming the program's file.
TEST_F(PosixConfigFile, SaveSaysSoWhenNoPlaceCanBeWritten)
{
    struct Case {
        const char* name;
        std::optional<std::string> configHome, home;
    };
    // A file where the settings folder would be: no folder can be made there.
    settings.Write("taken", "");
    for (const Case& c : std::vector<Case>{{"the user's folder cannot be made", settings.File("taken"), std::nullopt},
                                           {"no user's place at all", std::nullopt, std::nullopt}}) {
        SCOPED_TRACE(c.name);
        ScopedVariable configHome("XDG_CONFIG_HOME", c.configHome);
        ScopedVariable home("HOME", c.home);
        folder.Write("Durvan.par", "old\r\n");
        chmod(ConfigPath().c_str(), 0444);
        ui.boxes.clear();
        SetConfiguredValues(kEarlier);
        SaveConfiguration();
        EXPECT_EQ(folder.Read("Durvan.par"), "old\r\n");
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Nie można zapisać konfiguracji: " + ConfigPath());
        EXPECT_EQ(ui.boxes[0].caption, " Błąd!");
        EXPECT_EQ(ui.boxes[0].flags, 0x30);
        chmod(ConfigPath().c_str(), 0644);
    }
}

// A write that fails half way (here: the file-size limit) raises the I/O error
// and leaves the old file whole.
TEST_F(PosixConfigFile, AFailedWriteLeavesTheOldFile)
{
    folder.Write("Durvan.par", "old editor\r\n\r\n\r\n\r\n\r\n\r\n");
    SetConfiguredValues({std::string(64 * 1024, 'x'), "", "", "", "", ""});
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(static_cast<void>(SaveConfig()), platform::InOutError);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(folder.Read("Durvan.par"), "old editor\r\n\r\n\r\n\r\n\r\n\r\n");
    EXPECT_TRUE(LeftTemporaries(folder).empty());
}

// Names are bytes here: whatever they hold comes back as it was.
TEST_F(PosixConfigFile, SaveThenLoadGivesTheSameBytes)
{
    const std::array<std::string, 6> values{" /opt/Edytor z odstępem/ed ", "/usr/bin/fpc", "",
                                            "/home/ala/Dokumenty/opis języka.pdf", "/x/\xff\xfe bytes", "/r;$(rm -rf x)"};
    SetConfiguredValues(values);
    EXPECT_EQ(SaveConfig().outcome, ConfigSaveResult::Outcome::Saved);
    const std::string written = folder.Read("Durvan.par");
    SetConfiguredValues({});
    LoadConfig();
    EXPECT_EQ(ConfiguredValues(), values);
    EXPECT_EQ(SaveConfig().outcome, ConfigSaveResult::Outcome::Saved);
    EXPECT_EQ(folder.Read("Durvan.par"), written);
}


// The user's primary group with no one else listed in it.
bool PrivateGroup()
{
    const group* own = getgrgid(getgid());
    return own && (!own->gr_mem || !own->gr_mem[0]);
}

// The user's own file names the programs Ctrl+E and F1 start: where anyone
// else could have written it or its folders, it is passed over for the file
// beside the program, and the start says why, once.
TEST_F(PosixConfigFile, UsersFileThatOthersCouldWriteIsPassedOver)
{
    const bool root = geteuid() == 0;
    struct Case {
        std::string name;
        std::function<void()> spoil;
        std::string culprit;  // relative to the settings folder; "-" for trusted
        bool needsRoot = false;
    };
    const std::string other = folder.File("obcy.par");
    const std::vector<Case> cases{
        {"the user's own, as made", [] {}, "-"},
        {"the file writable by all", [&] { chmod(UserFile().c_str(), 0666); }, "durvan/Durvan.par"},
        {"its folder writable by a group of others", [&] {
             ASSERT_EQ(chown(settings.File("durvan").c_str(), geteuid(), 4321), 0);
             chmod(settings.File("durvan").c_str(), 0775);
         }, "durvan", true},
        {"its file writable by the user's private group, as a umask of 002 makes it",
         [&] { chmod(UserFile().c_str(), 0664); }, PrivateGroup() ? "-" : "durvan/Durvan.par"},
        {"the settings folder writable by all", [&] { chmod(settings.path().c_str(), 0777); }, ""},
        {"the settings folder shared but sticky, as /tmp",
         [&] { chmod(settings.path().c_str(), 01777); }, "-"},
        {"a link to a file writable by all", [&] {
             folder.Write("obcy.par", "/obcy/ed\r\n");
             chmod(other.c_str(), 0666);
             std::filesystem::remove(UserFile());
             ASSERT_EQ(symlink(other.c_str(), UserFile().c_str()), 0);
         }, "obcy.par"},
        {"another user's folder", [&] { ASSERT_EQ(chown(settings.File("durvan").c_str(), 4321, 4321), 0); },
         "durvan", true},
        {"another user's file", [&] { ASSERT_EQ(chown(UserFile().c_str(), 4321, 4321), 0); },
         "durvan/Durvan.par", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.needsRoot && !root)
            continue;
        std::filesystem::remove_all(settings.File("durvan"));
        chmod(settings.path().c_str(), 0700);
        settings.MakeFolder("durvan");
        chmod(settings.File("durvan").c_str(), 0700);
        settings.Write("durvan/Durvan.par", "/user/ed\r\n");
        chmod(UserFile().c_str(), 0600);
        folder.Write("Durvan.par", "/program/ed\r\n");
        c.spoil();
        ResetGlobalPaths();
        FindProgramDir();
        LoadConfig();
        if (c.culprit == "-") {
            EXPECT_EQ(EditorPath, "/user/ed");
            EXPECT_TRUE(UserConfigPassedOver().empty()) << UserConfigPassedOver();
            continue;
        }
        EXPECT_EQ(EditorPath, "/program/ed");
        EXPECT_EQ(ConfigFileInUse(), ConfigPath());
        std::string culprit = c.culprit == "obcy.par" ? other : settings.path() + c.culprit;
        if (culprit.back() == '/')
            culprit.pop_back();
        EXPECT_EQ(UserConfigPassedOver(), "Pominięto plik konfiguracji " + UserFile() + ", bo " + culprit +
                                              " może zmienić ktoś inny niż Ty. Użyto pliku " + ConfigPath() + ".");
    }
    chmod(settings.path().c_str(), 0700);
}

// Nor does a save refused beside the program go to the file passed over.
TEST_F(PosixConfigFile, SaveNeverGoesToAUsersFileOthersCouldWrite)
{
    settings.MakeFolder("durvan");
    settings.Write("durvan/Durvan.par", "/user/ed\r\n");
    chmod(UserFile().c_str(), 0666);
    folder.Write("Durvan.par", "/program/ed\r\n");
    chmod(ConfigPath().c_str(), 0444);
    LoadConfig();
    EditorPath = "/usr/bin/geany";
    SaveConfiguration();
    EXPECT_EQ(settings.Read("durvan/Durvan.par"), "/user/ed\r\n");
    EXPECT_EQ(folder.Read("Durvan.par"), "/program/ed\r\n");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Nie można zapisać konfiguracji: " + ConfigPath());
}

} // namespace
