/*
 * Checks how start-up derives the work and program folders and loads the tool paths. Tests that
 * prepare the work folder first point the profile variable at a temporary folder for their own
 * scope, then compare the globals, the disk and the message boxes.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "globals/GlobalVar.h"
#include "globals/startup.h"
#include "globals/startup_error.h"
#include "platform/system.h"
#include "support/environment.h"
#include "support/fresh_globals.h"
#include "support/native_path.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "unit/startup_fixture.h"

namespace {

const std::string Separator(1, platform::NativeSeparator());

TEST_F(StartUp, WorkFolderIsCreatedUnderTheProfile)
{
    // The trailing separator is cut off here, while other tests leave it on; the work folder must
    // come out with single separators either way.
    ScopedVariable home(ProfileVariable(), profile.path().substr(0, profile.path().size() - 1));
    PrepareWorkDir();
    EXPECT_EQ(WorkDir, profile.path() + "Programy_PAS" + Separator);
    EXPECT_TRUE(platform::FolderExists(WorkDir));
    EXPECT_EQ(ProgramDir, program.path());
    EXPECT_EQ(SourceFileName, "Start.pas");

    // A second start finds the folder there and says nothing.
    profile.Write("Programy_PAS" + Separator + "keep.pas", "x");
    // Clearing the globals proves that the second start works the path out again instead of
    // keeping the old one.
    ResetGlobalPaths();
    PrepareWorkDir();
    EXPECT_EQ(WorkDir, profile.path() + "Programy_PAS" + Separator);
    EXPECT_EQ(profile.Read("Programy_PAS" + Separator + "keep.pas"), "x");
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(StartUp, OnlyTheLastLevelIsCreated)
{
    // Two levels are absent, so making the last one fails. The path is still set, without a box.
    ScopedVariable home(ProfileVariable(), profile.File("missing" + Separator + "parent"));
    PrepareWorkDir();
    EXPECT_EQ(WorkDir, profile.File("missing" + Separator + "parent" + Separator + "Programy_PAS" + Separator));
    EXPECT_FALSE(profile.Exists("missing"));
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(StartUp, ProgramFolderEndsWithOneSeparator)
{
    struct Case { std::string executable, folder; };
    // At the root the separator is the whole folder and must not be stripped.
    for (const Case& c : std::vector<Case>{{"/opt/durvan/bin/Durvan", "/opt/durvan/bin/"},
                                           {"/Durvan", "/"},
                                           {"/a b/c;d/Durvan", "/a b/c;d/"}})
        EXPECT_EQ(ProgramDirOf(NativePath(c.executable)), NativePath(c.folder)) << c.executable;
}

TEST_F(StartUp, ConfigurationBesideTheExecutableIsLoaded)
{
    ScopedVariable home(ProfileVariable(), profile.path());
    // The first line is the editor and the second the compiler; the file must exist before the
    // preparation runs.
    program.Write("Durvan.par", "/usr/bin/gedit\r\n/usr/bin/fpc\r\n\r\n\r\n\r\n\r\n");
    PrepareWorkDir();
    EXPECT_EQ(EditorPath, "/usr/bin/gedit");
    EXPECT_EQ(CompilerPath, "/usr/bin/fpc");
}

TEST_F(StartUp, AStartWithAGoodConfigurationGoesOn)
{
    ScopedVariable home(ProfileVariable(), profile.path());
    EXPECT_TRUE(PrepareWorkDirOrExplain());
    EXPECT_TRUE(ui.boxes.empty());
}

} // namespace
