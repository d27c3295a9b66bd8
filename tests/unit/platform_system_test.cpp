/*
 * Exercises the file-system and clock functions on real files, each file test in a temporary
 * folder of its own. The checks look at the returned bool and, where something is changed, at what
 * is left on disk. Refusals are expected as false, not as exceptions.
 */
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/system.h"
#include "support/temp_folder.h"

TEST(PlatformSystem, CreateFolderMakesOneLevelOnly)
{
    TempFolder folder;
    EXPECT_TRUE(platform::CreateFolder(folder.File("Programy_PAS")));
    EXPECT_TRUE(platform::FolderExists(folder.File("Programy_PAS")));
    // An existing folder also gives false, so a caller cannot take false to mean that the folder
    // is absent.
    EXPECT_FALSE(platform::CreateFolder(folder.File("Programy_PAS")));
    EXPECT_FALSE(platform::CreateFolder(folder.File("missing/Programy_PAS")));
    EXPECT_FALSE(folder.Exists("missing"));
}

TEST(PlatformSystem, FileAndFolderTests)
{
    TempFolder folder;
    folder.Write("file.pas", "x");
    folder.MakeFolder("sub");
    // The empty name stands for the temporary folder itself, hence a folder and not a file. The
    // truly empty path is tried after the loop.
    struct Case { std::string name; bool file, folder; };
    for (const Case& c : std::vector<Case>{
             {"file.pas", true, false},
             {"sub", false, true},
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
    // The target already exists: renaming must replace "old" with "new" rather than refuse.
    EXPECT_TRUE(platform::RenameFile(folder.File("a.txt"), folder.File("b.txt")));
    EXPECT_FALSE(folder.Exists("a.txt"));
    EXPECT_EQ(folder.Read("b.txt"), "new");
    // The source is gone by now, and the failed rename must leave the target's content alone.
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
    // Without further options this call replaces the whole permission set, so no write right
    // remains for anyone.
    std::filesystem::permissions(Utf8Path(folder.File("ro.par")), std::filesystem::perms::owner_read |
                                                                  std::filesystem::perms::group_read |
                                                                  std::filesystem::perms::others_read);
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

TEST(PlatformSystem, NowInDaysCountsMilliseconds)
{
    const double before = platform::NowInDays();
    std::this_thread::sleep_for(std::chrono::milliseconds(3));
    const double after = platform::NowInDays();
    // The unit is days, so 2.9 ms is divided by the 86400 seconds of a day. The 0.1 ms below the
    // sleep allows for rounding, and there is no upper bound because a sleep may last longer than
    // asked.
    EXPECT_GE(after - before, 2.9e-3 / 86400);
}

