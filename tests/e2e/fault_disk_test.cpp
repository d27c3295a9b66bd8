#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "commands/configuration.h"
#include "e2e/fault_support.h"
#include "globals/GlobalVar.h"
#include "globals/config_file.h"
#include "globals/startup.h"
#include "platform/errors.h"
#include "support/environment.h"
#include "support/fresh_globals.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

namespace {

const std::string OldConfig = "/usr/bin/mousepad\r\n/usr/bin/fpc\r\n/usr/share/doc/rtl.pdf\r\n"
                              "/usr/share/doc/ref.pdf\r\n/usr/share/doc/prog.pdf\r\n/usr/bin/evince\r\n";

struct Paths {
    std::string editor, compiler, library, language, compilerDoc, reader;
};

void Configure(const Paths& p)
{
    EditorPath = p.editor;
    CompilerPath = p.compiler;
    LibraryDocPath = p.library;
    LanguageDocPath = p.language;
    CompilerDocPath = p.compilerDoc;
    HelpReaderPath = p.reader;
}

std::string FileOf(const Paths& p)
{
    return p.editor + "\r\n" + p.compiler + "\r\n" + p.library + "\r\n" + p.language + "\r\n" + p.compilerDoc +
           "\r\n" + p.reader + "\r\n";
}

// The program folder is a small file system of its own, a tmpfs that the test
// mounts, fills and makes read-only: a real full disk and a real read-only
// medium. Mounting needs the superuser; elsewhere the tests are skipped.
class SmallProgramFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobalPaths();
        folder = holder.MakeFolder("program");
    }
    void TearDown() override
    {
        UseExecutablePath("");
        ResetGlobalPaths();
        if (mounted && umount2(folder.c_str(), 0) != 0)
            umount2(folder.c_str(), MNT_DETACH);
    }

    // Mounts the tmpfs and points the program folder at it; false (with the
    // reason in skipReason) when this machine does not allow it.
    bool Mount(const std::string& options)
    {
        if (geteuid() != 0) {
            skipReason = "mounting a tmpfs needs the superuser";
            return false;
        }
        if (mount("tmpfs", folder.c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
            skipReason = std::string("cannot mount a tmpfs: ") + std::strerror(errno);
            return false;
        }
        mounted = true;
        UseExecutablePath(folder + "Durvan");
        FindProgramDir();
        return true;
    }
    bool Remount(unsigned long flags, const std::string& options)
    {
        return mount("tmpfs", folder.c_str(), "tmpfs", MS_REMOUNT | flags, options.c_str()) == 0;
    }

    // Fills the file system, then frees leaveBytes of it again.
    void Fill(off_t leaveBytes)
    {
        const int fd = open((folder + "filler").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        ASSERT_GE(fd, 0) << std::strerror(errno);
        const std::string block(4096, 'x');
        off_t size = 0;
        for (ssize_t written; (written = write(fd, block.data(), block.size())) > 0;)
            size += written;
        const int code = errno;
        if (leaveBytes > 0) {
            ASSERT_EQ(ftruncate(fd, size - leaveBytes), 0);
        }
        close(fd);
        ASSERT_EQ(code, ENOSPC);
        ASSERT_EQ(FreeBytes(), leaveBytes);
    }
    off_t FreeBytes() const
    {
        struct statvfs info {};
        statvfs(folder.c_str(), &info);
        return off_t(info.f_bavail) * off_t(info.f_frsize);
    }
    std::set<std::string> Names() const
    {
        std::set<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(folder))
            names.insert(entry.path().filename().string());
        return names;
    }
    std::string Config() const { return ReadWholeFile(folder + "Durvan.par"); }
    std::string SettingsHome() const { return settings.path().substr(0, settings.path().size() - 1); }

    TempFolder holder;
    // The user's own settings folder, so that no real one is ever read.
    TempFolder settings;
    ScopedVariable configHome{"XDG_CONFIG_HOME", SettingsHome()};
    std::string folder;
    bool mounted = false;
    std::string skipReason;
};

TEST_F(SmallProgramFolder, FullDiskRaisesDiskFullAndKeepsTheOldFileByteForByte)
{
    if (!Mount("size=256k,mode=0755"))
        GTEST_SKIP() << skipReason;
    struct Case { std::string name; off_t leave; Paths paths; };
    const std::string page(4000, 'p');
    const std::vector<Case> cases{
        {"six short paths, the disk fills when the file is closed", 0,
         {"/opt/edytor", "/opt/fpc/bin/fpc", "/opt/rtl.pdf", "/opt/ref.pdf", "/opt/prog.pdf", "/opt/czytnik"}},
        {"a path longer than the write buffer, the disk fills while a line is written", 0,
         {std::string(70000, 'e'), "", "", "", "", ""}},
        {"one page free, part of the file gets written before the disk fills", 4096,
         {"/a/" + page, "/b/" + page, "/c/" + page, "", "", ""}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::error_code ignored;
        std::filesystem::remove(folder + "filler", ignored);
        {
            std::ofstream out(folder + "Durvan.par", std::ios::binary | std::ios::trunc);
            out << OldConfig;
        }
        ResetGlobalPaths();
        FindProgramDir();
        LoadConfig();
        ASSERT_EQ(CompilerPath, "/usr/bin/fpc");
        Fill(c.leave);
        Configure(c.paths);

        try {
            static_cast<void>(SaveConfig());
            ADD_FAILURE() << "a full disk passed for a saved configuration";
        } catch (const platform::InOutError& error) {
            EXPECT_EQ(error.code(), 101);
            EXPECT_STREQ(error.what(), "Disk full");
        }
        EXPECT_EQ(Config(), OldConfig);
        EXPECT_EQ(Names(), (std::set<std::string>{"Durvan.par", "filler"})) << "a temporary file stayed behind";

        // As the menu command runs it: the error ends in the error box.
        ScriptedToolkit ui;
        RunAsHandler(SaveConfiguration);
        ASSERT_EQ(ui.boxes.size(), 1u);
        ExpectErrorBox(ui.boxes[0], "Disk full");
        EXPECT_EQ(Config(), OldConfig);
        EXPECT_EQ(Names(), (std::set<std::string>{"Durvan.par", "filler"}));

        // The paths in memory are not lost: with room again the same save succeeds.
        EXPECT_EQ(EditorPath, c.paths.editor);
        std::filesystem::remove(folder + "filler");
        RunAsHandler(SaveConfiguration);
        EXPECT_EQ(ui.boxes.size(), 1u) << ui.boxes.back().text;
        EXPECT_EQ(Config(), FileOf(c.paths));
        EXPECT_EQ(Names(), std::set<std::string>{"Durvan.par"});
    }
}

TEST_F(SmallProgramFolder, NoFreeFileEntryGivesTheWarningAndKeepsTheOldFile)
{
    // Room for the folder itself and one file: no temporary file can be made.
    if (!Mount("size=256k,nr_inodes=2,mode=0755"))
        GTEST_SKIP() << skipReason;
    {
        std::ofstream out(folder + "Durvan.par", std::ios::binary);
        out << OldConfig;
    }
    ASSERT_LT(open((folder + "probe").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0644), 0) << "the file system has room";
    ASSERT_EQ(errno, ENOSPC);
    LoadConfig();
    EditorPath = "/opt/nowy-edytor";
    ScriptedToolkit ui;

    RunAsHandler(SaveConfiguration);

    ASSERT_EQ(ui.boxes.size(), 1u);
    ExpectWarningBox(ui.boxes[0], "Nie można zapisać konfiguracji: " + folder + "Durvan.par", " Błąd!");
    EXPECT_EQ(Config(), OldConfig);
    EXPECT_EQ(Names(), std::set<std::string>{"Durvan.par"});
}

// A read-only medium (EROFS) beside the program: the save goes to the user's
// own file without a box; only when that cannot be written either does the
// warning come, and nothing changes.
TEST_F(SmallProgramFolder, ReadOnlyProgramFolderSavesToTheUsersOwnFile)
{
    if (!Mount("size=256k,mode=0755"))
        GTEST_SKIP() << skipReason;
    struct Case { std::string name; bool hasOldFile, userPlaceWritable; };
    for (const Case& c : std::vector<Case>{{"an old Durvan.par", true, true},
                                           {"no Durvan.par yet", false, true},
                                           {"an old Durvan.par, no user's place", true, false},
                                           {"no Durvan.par yet, no user's place", false, false}}) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(Remount(0, "size=256k"));
        std::error_code ignored;
        std::filesystem::remove(folder + "Durvan.par", ignored);
        std::filesystem::remove_all(settings.File("durvan"), ignored);
        if (c.hasOldFile) {
            std::ofstream out(folder + "Durvan.par", std::ios::binary);
            out << OldConfig;
        }
        // A file where the user's settings folder would be: nothing can be made there.
        settings.Write("taken", "");
        ScopedVariable configHome("XDG_CONFIG_HOME", c.userPlaceWritable ? SettingsHome() : settings.File("taken"));
        ResetGlobalPaths();
        FindProgramDir();
        LoadConfig();
        ASSERT_TRUE(Remount(MS_RDONLY, "size=256k")) << std::strerror(errno);
        Configure({"/opt/edytor", "/opt/fpc", "", "", "", ""});
        ScriptedToolkit ui;

        RunAsHandler(SaveConfiguration);

        if (c.userPlaceWritable) {
            EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
            EXPECT_EQ(ReadWholeFile(settings.File("durvan/Durvan.par")), "/opt/edytor\r\n/opt/fpc\r\n\r\n\r\n\r\n\r\n");
        } else {
            ASSERT_EQ(ui.boxes.size(), 1u);
            ExpectWarningBox(ui.boxes[0], "Nie można zapisać konfiguracji: " + folder + "Durvan.par", " Błąd!");
        }
        EXPECT_EQ(Names(), c.hasOldFile ? std::set<std::string>{"Durvan.par"} : std::set<std::string>{});
        if (c.hasOldFile) {
            EXPECT_EQ(Config(), OldConfig);
        }
        // The next start reads what was saved, or else the old paths.
        ResetGlobalPaths();
        FindProgramDir();
        LoadConfig();
        EXPECT_EQ(CompilerPath, c.userPlaceWritable ? "/opt/fpc" : c.hasOldFile ? "/usr/bin/fpc" : "");
    }
    // Writable again and with no file of the user's, the save goes beside the program.
    ASSERT_TRUE(Remount(0, "size=256k"));
    std::filesystem::remove_all(settings.File("durvan"));
    ResetGlobalPaths();
    FindProgramDir();
    LoadConfig();
    Configure({"/opt/edytor", "/opt/fpc", "", "", "", ""});
    ScriptedToolkit ui;
    RunAsHandler(SaveConfiguration);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(Config(), "/opt/edytor\r\n/opt/fpc\r\n\r\n\r\n\r\n\r\n");
}

} // namespace
