#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "globals/GlobalVar.h"
#include "globals/startup.h"
#include "globals/startup_error.h"
#include "platform/errors.h"
#include "support/fake_tool.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "support/unreadable_file.h"

namespace {

class StartUp : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetGlobalPaths();
        UseExecutablePath(program.File("Durvan"));
    }
    void TearDown() override { UseExecutablePath(""); }

    TempFolder profile;
    TempFolder program;
    ScriptedToolkit ui;
};

TEST_F(StartUp, WorkFolderIsCreatedUnderTheProfile)
{
    ScopedVariable home("HOME", profile.path().substr(0, profile.path().size() - 1));
    PrepareWorkDir();
    EXPECT_EQ(WorkDir, profile.path() + "Programy_PAS/");
    struct stat info {};
    ASSERT_EQ(stat(WorkDir.c_str(), &info), 0);
    EXPECT_TRUE(S_ISDIR(info.st_mode));
    EXPECT_EQ(ProgramDir, program.path());
    EXPECT_EQ(SourceFileName, "Start.pas");

    // A second start finds the folder there and says nothing.
    profile.Write("Programy_PAS/keep.pas", "x");
    ResetGlobalPaths();
    PrepareWorkDir();
    EXPECT_EQ(WorkDir, profile.path() + "Programy_PAS/");
    EXPECT_EQ(profile.Read("Programy_PAS/keep.pas"), "x");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(StartUp, OnlyTheLastLevelIsCreated)
{
    ScopedVariable home("HOME", profile.File("missing/parent"));
    PrepareWorkDir();
    EXPECT_EQ(WorkDir, profile.File("missing/parent/Programy_PAS/"));
    EXPECT_FALSE(profile.Exists("missing"));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(StartUp, WithoutAProfileTheWorkFolderIsAtTheRoot)
{
    const bool existed = access("/Programy_PAS", F_OK) == 0;
    {
        ScopedVariable home("HOME", std::nullopt);
        PrepareWorkDir();
    }
    EXPECT_EQ(WorkDir, "/Programy_PAS/");
    if (!existed)
        rmdir("/Programy_PAS");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(StartUp, ProgramFolderEndsWithOneSeparator)
{
    struct Case { std::string executable, folder; };
    for (const Case& c : std::vector<Case>{{"/opt/durvan/bin/Durvan", "/opt/durvan/bin/"},
                                           {"/Durvan", "/"},
                                           {"/a b/c;d/Durvan", "/a b/c;d/"}})
        EXPECT_EQ(ProgramDirOf(c.executable), c.folder) << c.executable;
}

TEST_F(StartUp, ConfigurationBesideTheExecutableIsLoaded)
{
    ScopedVariable home("HOME", profile.path());
    program.Write("Durvan.par", "/usr/bin/gedit\r\n/usr/bin/fpc\r\n\r\n\r\n\r\n\r\n");
    PrepareWorkDir();
    EXPECT_EQ(EditorPath, "/usr/bin/gedit");
    EXPECT_EQ(CompilerPath, "/usr/bin/fpc");
}

// A configuration that opens but cannot be read stops the start with the
// "Application Error" box; the program then ends with exit code 1.
TEST_F(StartUp, AnUnreadableConfigurationStopsTheStart)
{
    ScopedVariable home("HOME", profile.path());
    SKIP_UNLESS_UNREADABLE_FILE();
    ASSERT_EQ(symlink(UnreadableFile.c_str(), program.File("Durvan.par").c_str()), 0);
    EXPECT_FALSE(PrepareWorkDirOrExplain());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "Application Error");
    EXPECT_EQ(ui.boxes[0].flags, 0x10);
    EXPECT_NE(ui.boxes[0].text.find("Exception EInOutError in module "), std::string::npos) << ui.boxes[0].text;
    EXPECT_NE(ui.boxes[0].text.find("I/O error"), std::string::npos) << ui.boxes[0].text;
}

TEST_F(StartUp, AStartWithAGoodConfigurationGoesOn)
{
    ScopedVariable home("HOME", profile.path());
    EXPECT_TRUE(PrepareWorkDirOrExplain());
    EXPECT_TRUE(ui.boxes.empty());
}

} // namespace
