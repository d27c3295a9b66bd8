/*
 * Checks how system failures on an open file reach the caller. A path that opens but cannot be
 * read, and /dev/full, which opens but refuses what is written to it, make TextReader,
 * CheckCompileLog and TextWriter raise InOutError. The last test fixes the POSIX rules for
 * splitting paths.
 */
#include <cerrno>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "commands/compile.h"
#include "globals/GlobalVar.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/text_file.h"
#include "support/fresh_globals.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "support/unreadable_file.h"

using platform::TextReader;
using platform::TextWriter;

namespace {

TEST(PosixDeviceFiles, AReadFailureRaisesInOutError)
{
    SKIP_UNLESS_UNREADABLE_FILE();
    TextReader reader;
    ASSERT_TRUE(reader.Open(UnreadableFile));
    std::string line;
    try {
        reader.ReadLine(line);
        FAIL() << "no error raised";
    } catch (const platform::InOutError& error) {
        // The system's EINVAL is translated first: the message carries 87, not the 22 that Linux
        // uses.
        EXPECT_EQ(error.code(), platform::InOutCodeFromSystem(EINVAL));
        EXPECT_EQ(std::string(error.what()), "I/O error 87");
    }
}

TEST(PosixDeviceFiles, ACompileLogThatCannotBeReadRaisesWithoutBox)
{
    SKIP_UNLESS_UNREADABLE_FILE();
    // There is no fixture here, so the global paths are reset before and after; WorkDir would
    // otherwise still name this test's temporary folder in later tests.
    ResetGlobalPaths();
    TempFolder work;
    ScriptedToolkit ui;
    WorkDir = work.path();
    std::filesystem::create_symlink(UnreadableFile, work.File("fpcdebug.txt"));
    EXPECT_THROW(CheckCompileLog(CompilerRun::Ended), platform::InOutError);
    EXPECT_TRUE(ui.boxes.empty());
    ResetGlobalPaths();
}

TEST(PosixDeviceFiles, AFullDiskIsReportedAsDiskFull)
{
    {
        TextWriter writer;
        ASSERT_TRUE(writer.Create("/dev/full"));
        writer.WriteLine("/usr/bin/vi");
        try {
            // The short line was only held back by the writer, so the failure comes out when Close
            // writes it.
            writer.Close();
            FAIL() << "a full disk went unnoticed";
        } catch (const platform::InOutError& error) {
            EXPECT_EQ(error.code(), 101);
            EXPECT_EQ(std::string(error.what()), "Disk full");
        }
        writer.Close(); // already closed: nothing more to report
    }
    // More than the writer holds back fails at the write itself.
    TextWriter writer;
    ASSERT_TRUE(writer.Create("/dev/full"));
    EXPECT_THROW(
        {
            for (int i = 0; i < 1000; ++i)
                writer.WriteLine(std::string(1000, 'x'));
        },
        platform::InOutError);
}

TEST(PosixPaths, NativeStyleSplitsAtSlashesOnly)
{
    EXPECT_EQ(platform::NativePathStyle(), platform::PathStyle::Posix);
    EXPECT_EQ(platform::NativeSeparator(), '/');
    // A backslash is an ordinary character in a POSIX name, so nothing is split off.
    EXPECT_EQ(platform::FileNamePart("C:\\a\\b.pas"), "C:\\a\\b.pas");
    EXPECT_EQ(platform::FolderPart("/a/b.pas"), "/a/");
}

} // namespace
