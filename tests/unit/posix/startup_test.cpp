/*
 * Checks how the start settles the work folder and picks a configuration file. The tests steer it
 * through HOME, XDG_CONFIG_HOME and files placed in temporary folders, then call PrepareWorkDir or
 * PrepareWorkDirOrExplain. Results are read from the globals WorkDir and EditorPath and from the
 * recorded boxes.
 */
#include <cstdlib>
#include <optional>
#include <string>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include "globals/GlobalVar.h"
#include "globals/startup.h"
#include "globals/startup_error.h"
#include "platform/errors.h"
#include "support/environment.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "support/unreadable_file.h"
#include "unit/startup_fixture.h"

namespace {

using PosixStartUp = StartUp;

TEST_F(PosixStartUp, WithoutAProfileTheWorkFolderIsAtTheRoot)
{
    // Noted before the call, which may create this folder in the real root; only a folder that was
    // not there before is removed afterwards.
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

// A configuration that opens but cannot be read stops the start with the
// "Application Error" box; the program then ends with exit code 1.
TEST_F(PosixStartUp, AnUnreadableConfigurationStopsTheStart)
{
    ScopedVariable home("HOME", profile.path());
    SKIP_UNLESS_UNREADABLE_FILE();
    // The link puts the unreadable file where the configuration beside the program is looked for.
    ASSERT_EQ(symlink(UnreadableFile.c_str(), program.File("Durvan.par").c_str()), 0);
    EXPECT_FALSE(PrepareWorkDirOrExplain());
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].caption, "Application Error");
    EXPECT_EQ(ui.boxes[0].flags, 0x10);
    EXPECT_NE(ui.boxes[0].text.find("Exception EInOutError in module "), std::string::npos) << ui.boxes[0].text;
    EXPECT_NE(ui.boxes[0].text.find("I/O error"), std::string::npos) << ui.boxes[0].text;
}


// The start goes on with the file beside the program, and says why once.
TEST_F(PosixStartUp, AUsersFileOthersCouldWriteIsPassedOverWithOneBox)
{
    ScopedVariable home("HOME", profile.path());
    const TempFolder settings;
    // The variable is given without its final separator, so the start has to add one to reach
    // "durvan/Durvan.par".
    ScopedVariable configHome("XDG_CONFIG_HOME", settings.path().substr(0, settings.path().size() - 1));
    settings.MakeFolder("durvan");
    settings.Write("durvan/Durvan.par", "/obcy/skrypt\r\n");
    // Mode 0666 lets everyone write the file, which is the reason it is passed over.
    chmod(settings.File("durvan/Durvan.par").c_str(), 0666);
    program.Write("Durvan.par", "/usr/bin/mousepad\r\n");
    EXPECT_TRUE(PrepareWorkDirOrExplain());
    // The value comes from the file beside the program, without the CR LF that ends its line.
    EXPECT_EQ(EditorPath, "/usr/bin/mousepad");
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Pominięto plik konfiguracji " + settings.File("durvan/Durvan.par") + ", bo " +
                                    settings.File("durvan/Durvan.par") + " może zmienić ktoś inny niż Ty. Użyto pliku " +
                                    program.File("Durvan.par") + ".");
    EXPECT_EQ(ui.boxes[0].caption, " Konfiguracja");
    EXPECT_EQ(ui.boxes[0].flags, 0x30);
}

} // namespace
