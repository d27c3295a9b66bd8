#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "commands/compile.h"
#include "commands/source_files.h"
#include "globals/GlobalVar.h"
#include "platform/process.h"
#include "platform/win32/create_process.h"
#include "platform/win32/wide_text.h"
#include "support/fake_tool.h"
#include "support/fresh_globals.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

namespace {

using Words = std::vector<std::string>;

// A tool that is a batch file, as VS Code's "code" is: it hands its
// arguments on with %*, as such wrappers do, to the stand-in that records them.
std::string WriteBatchTool(const TempFolder& folder, const std::string& name)
{
    const std::string recorder = WriteStandInTool(folder, name + "-recorder");
    folder.Write(name + ".cmd", "@echo off\r\n\"" + recorder + "\" %*\r\n");
    return folder.File(name + ".cmd");
}

std::string RecorderOf(const TempFolder& folder, const std::string& name)
{
    return folder.File(name + "-recorder.exe");
}

// What CreateProcess hands to cmd.exe, as Windows reads the name.
TEST(WindowsBatchFiles, BatchFilesAreKnownByTheirExtensionAsWindowsReadsIt)
{
    struct Case { std::string name; bool batch; };
    for (const Case& c : std::vector<Case>{{"C:\\tools\\edit.cmd", true}, {"code.CMD", true}, {"run.Bat", true},
                                           {"edit.cmd. . ", true}, {"edit.exe", false}, {"edit.cmd.exe", false},
                                           {"C:\\x.cmd\\edit", false}, {"cmd", false}}) {
        EXPECT_EQ(platform::IsBatchFile(c.name), c.batch) << c.name;
    }
}

// cmd.exe reads a batch file's command line by its own rules: none of these
// may run a command or lose a character on the way through a real .cmd tool.
TEST(WindowsBatchFiles, HostileNamesReachABatchToolAsTheyAre)
{
    const TempFolder tools, work;
    const std::string tool = WriteBatchTool(tools, "edit");
    for (const std::string& name : std::vector<std::string>{
             "x&md PWNED&.pas", "x&md;PWNED&.pas", "a|md PWNED.pas", "a^b^^c.pas", "a<b>PWNED.pas",
             "(a)&(md PWNED).pas", "!PATH!.pas", "!.pas", "trailing\\", "a\\b\\", "a b;c,d=e.pas",
             "Zażółć gęślą jaźń.pas", "-x.pas", "", "a\tb.pas"}) {
        SCOPED_TRACE(name);
        ForgetRecord(RecorderOf(tools, "edit"));
        platform::WatchedProcess started = platform::StartWatched(tool, {name, "-vv"}, work.path());
        ASSERT_TRUE(started.WaitForExit(20000));
        const std::optional<ToolRecord> record = WaitForRecord(RecorderOf(tools, "edit"));
        ASSERT_TRUE(record) << "the batch file's program did not start";
        EXPECT_EQ(record->arguments, (Words{name, "-vv"}));
        EXPECT_TRUE(std::filesystem::is_empty(Utf8Path(work.path()))) << "a command ran";
    }
}

// cmd.exe expands %NAME% wherever it stands, quotes or not: the line it is
// given leaves every % as it is. Read here by cmd.exe itself, starting the
// recorder straight from its line (Wine's batch files expand their own %1
// again, which Windows' do not).
TEST(WindowsBatchFiles, CmdReadsEveryPercentAsItIs)
{
    const TempFolder tools, work;
    const std::string recorder = WriteStandInTool(tools, "recorder");
    wchar_t system[MAX_PATH];
    const std::string cmd = platform::Utf8FromWide(std::wstring(system, GetSystemDirectoryW(system, MAX_PATH))) +
                            "\\cmd.exe";
    for (const std::string& name : std::vector<std::string>{
             "%PATH%.pas", "%CD%&md PWNED.pas", "50%.pas", "%.pas", "a%%b%.pas", "%%cd:~,%.pas", "%~dp0.pas",
             "%1%*.pas"}) {
        SCOPED_TRACE(name);
        ForgetRecord(recorder);
        const std::optional<std::string> line = platform::BatchCommandLine(recorder, {name});
        ASSERT_TRUE(line);
        std::wstring wideLine = platform::WideFromUtf8(*line);
        STARTUPINFOW startup{};
        startup.cb = sizeof startup;
        PROCESS_INFORMATION started{};
        const std::wstring folder = platform::WideFromUtf8(work.path());
        ASSERT_TRUE(CreateProcessW(platform::WideFromUtf8(cmd).c_str(), wideLine.data(), nullptr, nullptr, FALSE,
                                   CREATE_NO_WINDOW, nullptr, folder.c_str(), &startup, &started));
        WaitForSingleObject(started.hProcess, 20000);
        CloseHandle(started.hThread);
        CloseHandle(started.hProcess);
        const std::optional<ToolRecord> record = WaitForRecord(recorder);
        ASSERT_TRUE(record) << *line;
        EXPECT_EQ(record->arguments, Words{name}) << *line;
        EXPECT_TRUE(std::filesystem::is_empty(Utf8Path(work.path()))) << "a command ran";
    }
}

// The editor and the compiler as batch files, through the commands; an
// argument cmd.exe cannot take is refused with a box naming the file.
TEST(WindowsBatchFiles, EditAndCompileThroughBatchFilesAndRefuseWhatCannotPass)
{
    ResetGlobalPaths();
    const TempFolder tools, work;
    WorkDir = work.path();
    SourceFileName = "x&md PWNED&.pas";
    work.Write(SourceFileName, "program x;\r\nbegin\r\nend.\r\n");
    EditorPath = WriteBatchTool(tools, "edit");
    CompilerPath = WriteBatchTool(tools, "fpc");
    ScriptedToolkit ui;

    EditSourceFile();
    const std::optional<ToolRecord> edited = WaitForRecord(RecorderOf(tools, "edit"));
    ASSERT_TRUE(edited);
    EXPECT_EQ(edited->arguments, Words{"x&md PWNED&.pas"});
    CompileSourceFile();
    const std::optional<ToolRecord> compiled = WaitForRecord(RecorderOf(tools, "fpc"));
    ASSERT_TRUE(compiled);
    ASSERT_GE(compiled->arguments.size(), 2u);
    EXPECT_EQ(compiled->arguments[0], "x&md PWNED&.pas");
    EXPECT_EQ(compiled->arguments[1], "-vv");
    EXPECT_FALSE(std::filesystem::exists(Utf8Path(work.File("PWNED"))));

    // A line end would end cmd.exe's command there; a quote is read one way
    // by cmd.exe and another by the program behind the batch file.
    for (const std::string& name : std::vector<std::string>{"a\nmd PWNED.pas", "q\"&md PWNED&\".pas"}) {
        SCOPED_TRACE(name);
        ui.boxes.clear();
        ForgetRecord(RecorderOf(tools, "edit"));
        SourceFileName = name;
        EditSourceFile();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Nie uruchomiono pliku " + EditorPath +
                                        ": plik wsadowy nie może bezpiecznie otrzymać tej nazwy pliku.");
        EXPECT_EQ(ui.boxes[0].flags, 0x30);
        EXPECT_TRUE(NeverStarted(RecorderOf(tools, "edit")));
        EXPECT_FALSE(std::filesystem::exists(Utf8Path(work.File("PWNED"))));
    }
    ResetGlobalPaths();
}

} // namespace
