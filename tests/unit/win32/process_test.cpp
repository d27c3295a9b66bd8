#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/errors.h"
#include "platform/process.h"
#include "support/fake_tool.h"
#include "support/temp_folder.h"

namespace {

// The folder as the stand-in writes it: GetCurrentDirectory's form, no separator at the end.
std::string WithoutSeparator(const std::string& folder) { return folder.substr(0, folder.size() - 1); }

TEST(WindowsProcess, ArgumentsReachTheProgramExactlyThroughItsCommandLine)
{
    TempFolder folder;
    const std::string tool = WriteStandInTool(folder, "narzędzie");
    const std::vector<std::string> arguments{
        "", "plain", "two words", "tab\there", "quote\"inside", "\"", "\"\"", "trailing\\", "trailing\\\\",
        "\\\"", "a\\\\b\\c", "C:\\Program Files\\", "ends in blank ", "%PATH%", "^&|<>()", "Zażółć gęślą jaźń",
        "-x", "/?"};
    platform::WatchedProcess process = platform::StartWatched(tool, arguments, folder.path());
    ASSERT_TRUE(process.WaitForExit(10000));
    const std::optional<ToolRecord> record = WaitForRecord(tool);
    ASSERT_TRUE(record);
    EXPECT_EQ(record->arguments, arguments);
    EXPECT_EQ(record->folder, WithoutSeparator(folder.path()));
}

TEST(WindowsProcess, ExitCodesAndAnAccessViolationAreTheProcessesOwn)
{
    TempFolder folder;
    struct Case { const char* name; std::vector<ToolStep> steps; int status; bool failed; };
    // The status is a signed int, so 0xC0000005 arrives as -1073741819; a test for failure by
    // "greater than 0" would miss the crash. 1000 shows that the code is not cut to one byte,
    // which would give 232.
    for (const Case& c : std::vector<Case>{
             {"success", {}, 0, false},
             {"error code", {stand_in::Exit(3)}, 3, true},
             {"large code", {stand_in::Exit(1000)}, 1000, true},
             {"access violation", {stand_in::Crash()}, static_cast<int>(0xC0000005), true},
         }) {
        SCOPED_TRACE(c.name);
        platform::WatchedProcess process =
            platform::StartWatched(WriteStandInTool(folder, c.name, c.steps), {}, folder.path());
        ASSERT_TRUE(process.WaitForExit(10000));
        EXPECT_EQ(process.ExitStatus(), c.status);
        EXPECT_EQ(process.EndedWithFailure(), c.failed);
    }
}

TEST(WindowsProcess, StoppingEndsWhatTheProgramStartedToo)
{
    // The compiler's helpers live in its job object and end with it.
    TempFolder folder;
    // Both programs sleep 30 seconds, longer than the waits below, so an end seen within those
    // waits comes from the stop.
    const std::string helper =
        WriteStandInTool(folder, "helper", {stand_in::WriteProcessId(folder.File("helper.pid")), stand_in::Sleep(30000)});
    const std::string compiler = WriteStandInTool(folder, "compiler", {stand_in::Start(helper), stand_in::Sleep(30000)});
    platform::WatchedProcess process = platform::StartWatched(compiler, {}, folder.path());
    // The helper is started by the compiler, not by this test; its id file is the sign that it is
    // running.
    ASSERT_TRUE(WaitForFile(folder.File("helper.pid"), 10000));
    const DWORD helperId = static_cast<DWORD>(std::stoul(folder.Read("helper.pid")));
    // Opened before the stop: the handle keeps the process object, so the wait below concerns this
    // very helper even after it has ended.
    HANDLE helperProcess = OpenProcess(SYNCHRONIZE, FALSE, helperId);
    ASSERT_NE(helperProcess, nullptr);

    process.Stop();
    EXPECT_TRUE(process.HasExited());
    EXPECT_EQ(WaitForSingleObject(helperProcess, 5000), WAIT_OBJECT_0) << "the helper outlived the stop";
    CloseHandle(helperProcess);
}

TEST(WindowsProcess, RefusalsRaiseTheSystemsCode)
{
    TempFolder folder;
    const std::string tool = WriteStandInTool(folder, "tool");
    folder.Write("not-a-program.exe", "this is text\r\n");
    struct Case { const char* name; std::string program, workDir; int code; std::string text; };
    for (const Case& c : std::vector<Case>{
             {"missing program", folder.File("missing.exe"), folder.path(), ERROR_FILE_NOT_FOUND, ""},
             // The system's "Bad EXE format for %1." names the program.
             {"not a program", folder.File("not-a-program.exe"), folder.path(), ERROR_BAD_EXE_FORMAT,
              folder.File("not-a-program.exe")},
             {"missing working folder", tool, folder.File("gone\\"), ERROR_DIRECTORY, ""},
         }) {
        SCOPED_TRACE(c.name);
        for (const bool watched : {false, true}) {
            try {
                if (watched)
                    platform::StartWatched(c.program, {}, c.workDir);
                else
                    platform::StartDetached(c.program, {}, c.workDir);
                ADD_FAILURE() << "started";
            } catch (const platform::OsError& error) {
                EXPECT_EQ(error.code(), c.code) << (watched ? "watched" : "detached");
                const std::string what = error.what();
                // rfind from position 0 can match at the start alone, so this is a prefix test.
                EXPECT_EQ(what.rfind("System Error.  Code: " + std::to_string(c.code) + ".\r\n", 0), 0u) << what;
                // A percent sign left over would mean that the %1 of the system's message was not
                // filled in.
                EXPECT_EQ(what.find('%'), std::string::npos) << what;
                // An empty text is found at position 0, so the cases without a name to look for
                // pass here.
                EXPECT_NE(what.find(c.text), std::string::npos) << what;
            }
        }
    }
    EXPECT_TRUE(NeverStarted(tool, 0));
}

} // namespace
