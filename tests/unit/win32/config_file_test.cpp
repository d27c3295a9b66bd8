/*
 * Checks which of two Durvan.par files is read and written: the one beside the program or the one
 * under APPDATA. The fixture builds both places in a temporary folder and points the program at
 * them through UseExecutablePath and a scoped APPDATA. The tests then follow one path: the user's
 * file wins when it exists, a refused save moves there, and a box appears when that fails as well.
 * The last test pins down which system errors count as a refusal.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "commands/configuration.h"
#include "globals/GlobalVar.h"
#include "globals/config_file.h"
#include "globals/startup.h"
#include "platform/errors.h"
#include "platform/system.h"
#include "platform/win32/wide_text.h"
#include "support/environment.h"
#include "support/fresh_globals.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "unit/config_file_fixture.h"

namespace {

// A program folder and a profile with Polish letters, as a school's pupil has them.
class WindowsConfigFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform::CreateFolder(program));
        ASSERT_TRUE(platform::CreateFolder(roaming));
        ResetGlobalPaths();
        // Must come before FindProgramDir, which works the program's folder out from this path.
        UseExecutablePath(program + "Durvan.exe");
        FindProgramDir();
    }
    void TearDown() override
    {
        // A test may have made the file read-only, and Windows does not delete such a file. This
        // runs before the members are destroyed, so the temporary folder can still be removed.
        // Where there is no file the call just fails, and its result is ignored.
        SetFileAttributesW(platform::WideFromUtf8(programFile()).c_str(), FILE_ATTRIBUTE_NORMAL);
        UseExecutablePath("");
        ResetGlobalPaths();
    }

    std::string programFile() const { return program + "Durvan.par"; }
    std::string userFile() const { return roaming + "\\Durvan\\Durvan.par"; }
    void MakeReadOnly(const std::string& path) const
    {
        ASSERT_TRUE(SetFileAttributesW(platform::WideFromUtf8(path).c_str(), FILE_ATTRIBUTE_READONLY));
    }

    // The order of these members matters: both paths are built from the folder, and APPDATA is set
    // from roaming.
    TempFolder folder;
    const std::string program = folder.File("Durvan ąę") + "\\";
    const std::string roaming = folder.File("Michał");
    ScopedVariable appData{"APPDATA", roaming};
    ScriptedToolkit ui;
};

TEST_F(WindowsConfigFile, TheUsersFileIsUnderAppData)
{
    EXPECT_EQ(UserConfigFile(), userFile());
    // Empty, relative and drive-only values name no full folder, so there is no user's file at all
    // rather than one in a chance place.
    for (const char* unusable : {"", "Michał\\AppData", "C:"}) {
        const ScopedVariable variable("APPDATA", std::string(unusable));
        EXPECT_EQ(UserConfigFile(), "") << unusable;
    }
    // A closing backslash must not be doubled: the result is the same path as without it.
    const ScopedVariable trailing("APPDATA", roaming + "\\");
    EXPECT_EQ(UserConfigFile(), userFile());
}

TEST_F(WindowsConfigFile, TheUsersFileIsReadInsteadWhenItExists)
{
    folder.Write("Durvan ąę\\Durvan.par", "C:\\program\\ed.exe\r\n");
    LoadConfig();
    EXPECT_EQ(EditorPath, "C:\\program\\ed.exe");
    EXPECT_EQ(ConfigFileInUse(), programFile());

    ASSERT_TRUE(platform::CreateFolder(roaming + "\\Durvan"));
    folder.Write("Michał\\Durvan\\Durvan.par", "C:\\user\\ed.exe\r\n");
    // Nothing is reset between the two loads: the second finds the user's file and replaces the
    // value read from the program's.
    LoadConfig();
    EXPECT_EQ(EditorPath, "C:\\user\\ed.exe");
    EXPECT_EQ(ConfigFileInUse(), userFile());
}

// A Durvan.par the school protected: the save goes to the pupil's own file,
// folder and all, without a box, and that file is the one in use from then on.
TEST_F(WindowsConfigFile, ARefusedSaveGoesToTheUsersFileWithoutABox)
{
    folder.Write("Durvan ąę\\Durvan.par", "old\r\n");
    MakeReadOnly(programFile());
    LoadConfig();
    SetConfiguredValues(kEarlier);
    SaveConfiguration();
    // The text after << is evaluated only if the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(ui.boxes.empty()) << ui.boxes.front().text;
    EXPECT_EQ(ReadWholeFile(programFile()), "old\r\n");
    EXPECT_EQ(ReadWholeFile(userFile()), "e\r\nc\r\nl\r\ng\r\nd\r\nh\r\n");
    EXPECT_EQ(ConfigFileInUse(), userFile());
    // Forgets the values in memory, so that the ones compared below can have come only from the
    // user's file.
    ResetGlobalPaths();
    FindProgramDir();
    LoadConfig();
    EXPECT_EQ(ConfiguredValues(), kEarlier);
}

TEST_F(WindowsConfigFile, TheBoxComesOnlyWhenNowhereCouldBeWritten)
{
    folder.Write("Durvan ąę\\Durvan.par", "old\r\n");
    MakeReadOnly(programFile());
    // A file where the settings folder would be made.
    folder.Write("Michał\\Durvan", "");
    LoadConfig();
    SaveConfiguration();
    ASSERT_EQ(ui.boxes.size(), 1u);
    // The box names the program's file, the first choice, and not the user's file that was tried
    // after it.
    EXPECT_EQ(ui.boxes[0].text, "Nie można zapisać konfiguracji: " + programFile());
    EXPECT_EQ(ui.boxes[0].caption, " Błąd!");
    EXPECT_EQ(ReadWholeFile(programFile()), "old\r\n");
}

// A refusal is what sends a save on to the user's file. A full disk or a file in use is another
// kind of failure and must not count as one.
TEST(WindowsErrorsOfWriting, RightsAndReadOnlyMediaAreRefusalsOtherFailuresAreNot)
{
    struct Case { int code; bool refused; };
    for (const Case& c : std::vector<Case>{{ERROR_ACCESS_DENIED, true},
                                           {ERROR_WRITE_PROTECT, true},
                                           {ERROR_NETWORK_ACCESS_DENIED, true},
                                           {ERROR_PATH_NOT_FOUND, false},
                                           {ERROR_DISK_FULL, false},
                                           {ERROR_SHARING_VIOLATION, false}})
        EXPECT_EQ(platform::IsWriteRefused(c.code), c.refused) << c.code;
}

} // namespace
