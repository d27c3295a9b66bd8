#include <array>
#include <csignal>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include "commands/configuration.h"
#include "globals/GlobalVar.h"
#include "globals/config_file.h"
#include "globals/startup.h"
#include "platform/errors.h"
#include "support/environment.h"
#include "support/hostile_files.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

namespace {

std::array<std::string, 6> ConfiguredValues()
{
    return {EditorPath, CompilerPath, LibraryDocPath, LanguageDocPath, CompilerDocPath, HelpReaderPath};
}

void SetConfiguredValues(const std::array<std::string, 6>& values)
{
    EditorPath = values[0];
    CompilerPath = values[1];
    LibraryDocPath = values[2];
    LanguageDocPath = values[3];
    CompilerDocPath = values[4];
    HelpReaderPath = values[5];
}

class ConfigFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobalPaths();
        UseExecutablePath(folder.File("Durvan"));
        FindProgramDir();
    }
    void TearDown() override { UseExecutablePath(""); }

    std::string ConfigPath() const { return folder.File("Durvan.par"); }
    std::string UserFile() const { return settings.File("durvan/Durvan.par"); }

    TempFolder folder;
    // The user's own settings folder, so that no real one is ever read.
    TempFolder settings;
    ScopedVariable configHome{"XDG_CONFIG_HOME", settings.path().substr(0, settings.path().size() - 1)};
    ScriptedToolkit ui;
};

const std::array<std::string, 6> kEarlier{"e", "c", "l", "g", "d", "h"};

TEST_F(ConfigFile, LoadReadsSixLinesByTheRuntimeRules)
{
    using Values = std::array<std::string, 6>;
    struct Case {
        const char* name;
        std::string bytes;
        Values expected;
    };
    const std::vector<Case> cases{
        {"six CR LF lines", "/usr/bin/mousepad\r\n/usr/bin/fpc\r\n/doc/rtl.html\r\n/doc/ref.html\r\n/doc/user.html\r\n/usr/bin/xdg-open\r\n",
         {"/usr/bin/mousepad", "/usr/bin/fpc", "/doc/rtl.html", "/doc/ref.html", "/doc/user.html", "/usr/bin/xdg-open"}},
        {"LF only", "a\nb\nc\nd\ne\nf\n", {"a", "b", "c", "d", "e", "f"}},
        {"three lines: the rest empty, not kept", "a\r\nb\r\nc\r\n", {"a", "b", "c", "", "", ""}},
        {"last line without its end", "a\r\nb\r\nc\r\nd\r\ne\r\nf", {"a", "b", "c", "d", "e", "f"}},
        {"Ctrl+Z at the start of line 4", "a\r\nb\r\nc\r\n\x1a" "d\r\ne\r\nf\r\n", {"a", "b", "c", "", "", ""}},
        {"Ctrl+Z inside line 2 ends the text", "a\r\nb\x1az\r\nc\r\n", {"a", "b", "", "", "", ""}},
        {"eight lines: the last two ignored", "1\n2\n3\n4\n5\n6\n7\n8\n", {"1", "2", "3", "4", "5", "6"}},
        {"lone CR dropped", "a\rb\r\nc\r\r\n\rd\n\n\n", {"ab", "c", "d", "", "", ""}},
        {"spaces kept at both ends", " /a b/ \r\n  \r\n\r\n\r\n\r\n x\r\n", {" /a b/ ", "  ", "", "", "", " x"}},
        {"empty file", "", {"", "", "", "", "", ""}},
        {"six empty lines", "\r\n\r\n\r\n\r\n\r\n\r\n", {"", "", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        folder.Write("Durvan.par", c.bytes);
        SetConfiguredValues(kEarlier);
        LoadConfig();
        EXPECT_EQ(ConfiguredValues(), c.expected) << c.name;
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ConfigFile, LoadWithoutAFileKeepsTheValuesAndSaysNothing)
{
    SetConfiguredValues(kEarlier);
    LoadConfig();
    EXPECT_EQ(ConfiguredValues(), kEarlier);
    EXPECT_EQ(ProgramDir, folder.path());
    EXPECT_TRUE(ui.boxes.empty());
}

// Nothing that is no real configuration holds up the start: a FIFO would
// block the open for ever, a link to /dev/zero would fill the memory.
TEST_F(ConfigFile, LoadTreatsWhatIsNoConfigurationAsMissing)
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

TEST_F(ConfigFile, SaveWritesSixCrLfLines)
{
    SaveConfig();
    EXPECT_EQ(folder.Read("Durvan.par"), std::string("\r\n\r\n\r\n\r\n\r\n\r\n"));

    SetConfiguredValues({"/usr/bin/gedit", "/usr/bin/fpc", "/d/rtl.html", "/d/ref.html", "/d/user.html", "/usr/bin/evince"});
    SaveConfig();
    EXPECT_EQ(folder.Read("Durvan.par"),
              "/usr/bin/gedit\r\n/usr/bin/fpc\r\n/d/rtl.html\r\n/d/ref.html\r\n/d/user.html\r\n/usr/bin/evince\r\n");
    EXPECT_FALSE(folder.Exists(".Durvan.par.tmp"));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ConfigFile, SaveThenLoadGivesTheSameBytes)
{
    const std::array<std::string, 6> values{" /opt/Edytor z odstępem/ed ", "/usr/bin/fpc", "",
                                            "/home/ala/Dokumenty/opis języka.pdf", "/x/\xff\xfe bytes", "/r;$(rm -rf x)"};
    SetConfiguredValues(values);
    SaveConfig();
    const std::string written = folder.Read("Durvan.par");
    SetConfiguredValues({});
    LoadConfig();
    EXPECT_EQ(ConfiguredValues(), values);
    SaveConfig();
    EXPECT_EQ(folder.Read("Durvan.par"), written);
}

// Saving replaces the file's content, not the user's arrangement of it: a
// link stays a link and the rights stay as they were.
TEST_F(ConfigFile, SaveKeepsALinkAndTheFilesRights)
{
    const TempFolder shared;
    shared.Write("wspolny.par", "old\r\n");
    chmod(shared.File("wspolny.par").c_str(), 0600);
    ASSERT_EQ(symlink(shared.File("wspolny.par").c_str(), ConfigPath().c_str()), 0);
    SetConfiguredValues({"/usr/bin/gedit", "", "", "", "", ""});
    SaveConfig();
    struct stat link {};
    ASSERT_EQ(lstat(ConfigPath().c_str(), &link), 0);
    EXPECT_TRUE(S_ISLNK(link.st_mode));
    EXPECT_EQ(shared.Read("wspolny.par"), "/usr/bin/gedit\r\n\r\n\r\n\r\n\r\n\r\n");
    struct stat file {};
    ASSERT_EQ(stat(shared.File("wspolny.par").c_str(), &file), 0);
    EXPECT_EQ(file.st_mode & 0777, 0600u);
    EXPECT_FALSE(shared.Exists(".wspolny.par.tmp"));
    EXPECT_TRUE(ui.boxes.empty());
}

// A value that would read back as two lines, or cut short, is never written:
// the old file stays whole and a box says why.
TEST_F(ConfigFile, SaveRefusesAValueTheFileCannotHold)
{
    const std::string old = "/usr/bin/gedit\r\n\r\n\r\n\r\n\r\n/usr/bin/evince\r\n";
    for (const std::string& bad : std::vector<std::string>{"\n", "\r", "\x1a"}) {
        SCOPED_TRACE(static_cast<int>(bad[0]));
        folder.Write("Durvan.par", old);
        ui.boxes.clear();
        SetConfiguredValues({"/usr/bin/gedit", "", "/doc/nowy" + bad + "folder/rtl.pdf", "", "", "/usr/bin/evince"});
        SaveConfiguration();
        EXPECT_EQ(folder.Read("Durvan.par"), old);
        EXPECT_FALSE(folder.Exists(".Durvan.par.tmp"));
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Tej ścieżki nie można zapisać w pliku konfiguracji, bo zawiera znak końca "
                                    "wiersza lub Ctrl+Z: /doc/nowy" + bad + "folder/rtl.pdf");
        EXPECT_EQ(ui.boxes[0].flags, 0x30);
    }
}

TEST_F(ConfigFile, SaveDropsLinesAfterTheSixth)
{
    folder.Write("Durvan.par", "1\n2\n3\n4\n5\n6\n7\n8\n");
    LoadConfig();
    SaveConfig();
    EXPECT_EQ(folder.Read("Durvan.par"), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
}

TEST_F(ConfigFile, LoadReadsTheUsersOwnFileInsteadWhenItExists)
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
        LoadConfig();
        EXPECT_EQ(EditorPath, c.editor) << c.name;
        EXPECT_EQ(ConfigFileInUse(), c.inUse) << c.name;
    }
}

TEST_F(ConfigFile, SaveWritesWhereTheConfigurationWasRead)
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
}

// A file the user protected, or a folder the program may not write (an
// installation under /usr, a read-only share): the user's own file takes the
// save, folders and all, without a box, and is the file in use from then on.
TEST_F(ConfigFile, SaveRefusedBesideTheProgramGoesToTheUsersOwnFile)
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
        LoadConfig();
        EXPECT_EQ(EditorPath, "/usr/bin/geany");
        c.allow();
        EXPECT_EQ(folder.Read("Durvan.par"), "old\r\n");
    }
}

// The warning only when no place could be written, naming the program's file.
TEST_F(ConfigFile, SaveSaysSoWhenNoPlaceCanBeWritten)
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

// Only a refusal of rights moves the save: a program folder that is gone is
// no reason to write elsewhere.
TEST_F(ConfigFile, SaveIntoAMissingFolderSaysSo)
{
    UseExecutablePath(folder.File("gone/Durvan"));
    FindProgramDir();
    SaveConfiguration();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Nie można zapisać konfiguracji: " + folder.File("gone/Durvan.par"));
    EXPECT_FALSE(settings.Exists("durvan/Durvan.par"));
}

// A write that fails half way (here: the file-size limit) raises the I/O error
// and leaves the old file whole.
TEST_F(ConfigFile, AFailedWriteLeavesTheOldFile)
{
    folder.Write("Durvan.par", "old editor\r\n\r\n\r\n\r\n\r\n\r\n");
    SetConfiguredValues({std::string(64 * 1024, 'x'), "", "", "", "", ""});
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit previous{};
    getrlimit(RLIMIT_FSIZE, &previous);
    rlimit small = previous;
    small.rlim_cur = 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    EXPECT_THROW(SaveConfig(), platform::InOutError);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_EQ(folder.Read("Durvan.par"), "old editor\r\n\r\n\r\n\r\n\r\n\r\n");
    EXPECT_FALSE(folder.Exists(".Durvan.par.tmp"));
}

} // namespace
