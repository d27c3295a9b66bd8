/*
 * Tests the file layer on real Windows files: sharing between readers and writers, refusal of
 * devices and folders, and Polish letters in paths, in the configuration and in a started
 * program's arguments. The first tests call the platform functions directly and read the error
 * code they leave behind. The fixture further down puts the program in a folder with a Polish
 * name, and its tests go through LoadConfig, SaveConfig and StartDetached from there.
 */
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "globals/GlobalVar.h"
#include "globals/config_file.h"
#include "globals/startup.h"
#include "platform/errors.h"
#include "platform/process.h"
#include "platform/read_only_file.h"
#include "platform/system.h"
#include "platform/win32/wide_text.h"
#include "support/environment.h"
#include "support/fake_tool.h"
#include "support/fresh_globals.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

namespace {

// Opens an existing file and never creates one. On failure it gives INVALID_HANDLE_VALUE, not
// null; a handle that did open is the caller's to close.
HANDLE OpenForWriting(const std::string& path, DWORD sharing)
{
    return CreateFileW(platform::WideFromUtf8(path).c_str(), GENERIC_WRITE, sharing, nullptr, OPEN_EXISTING,
                       FILE_ATTRIBUTE_NORMAL, nullptr);
}

TEST(WindowsFiles, AReadFileKeepsWritersOutAndAFileBeingWrittenDoesNotOpen)
{
    TempFolder folder;
    folder.Write("fpcdebug.txt", "Fatal: x\r\n");
    {
        platform::ReadOnlyFile log;
        ASSERT_TRUE(log.Open(folder.File("fpcdebug.txt")));
        // This writer shares both reading and writing, so the refusal can come only from what the
        // open log does not share.
        const HANDLE writer = OpenForWriting(folder.File("fpcdebug.txt"), FILE_SHARE_READ | FILE_SHARE_WRITE);
        EXPECT_EQ(writer, INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    }
    // A compiler still holding its log open for writing.
    const HANDLE writer = OpenForWriting(folder.File("fpcdebug.txt"), FILE_SHARE_READ);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    platform::ReadOnlyFile log;
    EXPECT_FALSE(log.Open(folder.File("fpcdebug.txt")));
    EXPECT_EQ(platform::LastOsErrorCode(), ERROR_SHARING_VIOLATION);
    CloseHandle(writer);
    // The same object opens after a failed try, once the writer has let go.
    EXPECT_TRUE(log.Open(folder.File("fpcdebug.txt")));
}

TEST(WindowsFiles, DevicesAndFoldersAreRefusedAtOnce)
{
    TempFolder folder;
    folder.MakeFolder("folder");
    for (const std::string& name : {std::string("NUL"), std::string("CON"), folder.File("folder")}) {
        platform::ReadOnlyFile file;
        EXPECT_FALSE(file.Open(name)) << name;
        EXPECT_FALSE(file.IsOpen());
    }
    platform::ReadOnlyFile file;
    EXPECT_FALSE(file.Open("NUL"));
    // A device gets an error code of its own choosing here, so a caller that reads the last error
    // finds a real reason and not one left from an earlier call.
    EXPECT_EQ(platform::LastOsErrorCode(), ERROR_INVALID_PARAMETER);
}

TEST(WindowsFiles, TheProfileFolderIsUserProfile)
{
    for (const char* profile : {"C:\\users\\ala", "D:\\Użytkownicy\\Łucja Gęś"}) {
        const ScopedVariable variable("USERPROFILE", profile);
        EXPECT_EQ(platform::UserProfileFolder(), profile);
    }
    // Unset, not empty: the result is an empty string and not an error.
    const ScopedVariable variable("USERPROFILE", std::nullopt);
    EXPECT_EQ(platform::UserProfileFolder(), "");
}

class WindowsPolishNames : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(platform::CreateFolder(program));
        ResetGlobalPaths();
        UseExecutablePath(program + "Durvan.exe");
        FindProgramDir();
    }
    void TearDown() override
    {
        UseExecutablePath("");
        ResetGlobalPaths();
    }

    TempFolder folder;
    // Built from folder, so it has to be declared after it. The closing backslash lets file names
    // be added directly.
    const std::string program = folder.File("Środowisko Pascala żółć") + "\\";
    ScriptedToolkit ui;
};

TEST_F(WindowsPolishNames, TheConfigurationLoadsAndSavesThemWithCrLf)
{
    // In the order of the file's lines: editor, compiler, library, language and compiler
    // documents, help reader. The empty third path must keep its line, or the three after it would
    // each move up to the wrong value.
    const std::vector<std::string> paths{"C:\\Narzędzia\\Edytor ąę\\edytor.exe",
                                         "C:\\FPC\\bin\\fpc.exe",
                                         "",
                                         "C:\\Dokumenty\\Opis języka.pdf",
                                         "C:\\Dokumenty\\Kompilator — opis.pdf",
                                         "C:\\Czytnik\\czytnik.exe"};
    std::string file;
    for (const std::string& path : paths)
        file += path + "\r\n";
    folder.Write("Środowisko Pascala żółć\\Durvan.par", file);

    LoadConfig();
    EXPECT_EQ((std::vector<std::string>{EditorPath, CompilerPath, LibraryDocPath, LanguageDocPath, CompilerDocPath,
                                        HelpReaderPath}),
              paths);
    // Written anew from the values, into the program's folder.
    ASSERT_TRUE(platform::DeleteFileAt(program + "Durvan.par"));
    EditorPath = paths[0];
    CompilerPath = paths[1];
    // The library path, paths[2], is not set again: it is still empty from the load.
    LanguageDocPath = paths[3];
    CompilerDocPath = paths[4];
    HelpReaderPath = paths[5];
    EXPECT_EQ(SaveConfig().outcome, ConfigSaveResult::Outcome::Saved);
    EXPECT_TRUE(ui.boxes.empty());
    EXPECT_EQ(ReadWholeFile(program + "Durvan.par"), file);
}

TEST_F(WindowsPolishNames, AConfigurationInWindows1250ReadsAsTheSameLetters)
{
    // "C:\Narzędzia\Łódź\edytor.exe" as an older program wrote it.
    folder.Write("Środowisko Pascala żółć\\Durvan.par",
                 "C:\\Narz\xEA" "dzia\\\xA3\xF3\x64\x9F\\edytor.exe\r\nC:\\FPC\\bin\\fpc.exe\r\n");
    // The bytes are not valid UTF-8, so they are read as Windows-1250, where \xEA is "ę" and
    // \xA3\xF3\x64\x9F is "Łódź". In memory the path is UTF-8 like any other.
    LoadConfig();
    EXPECT_EQ(EditorPath, "C:\\Narzędzia\\Łódź\\edytor.exe");
    EXPECT_EQ(CompilerPath, "C:\\FPC\\bin\\fpc.exe");
}

TEST_F(WindowsPolishNames, AProgramStartsThereWithThemInItsArguments)
{
    const std::string work = program + "Programy_PAS ąę\\";
    ASSERT_TRUE(platform::CreateFolder(work));
    TempFolder unused;
    const std::string tool = WriteStandInTool(folder, "Środowisko Pascala żółć\\Edytor ćma");
    platform::StartDetached(tool, {"Zadanie źdźbło.pas"}, work);
    const std::optional<ToolRecord> record = WaitForRecord(tool);
    ASSERT_TRUE(record);
    // The folder was given with a closing backslash, but the started program reports it without
    // one.
    EXPECT_EQ(record->folder, work.substr(0, work.size() - 1));
    EXPECT_EQ(record->arguments, std::vector<std::string>{"Zadanie źdźbło.pas"});
}

} // namespace
