/*
 * Checks what loading and saving the configuration do with real files in a temporary program
 * folder. Load cases write raw bytes, fill the six globals with known values, load, and compare
 * the globals. Save cases compare the file's exact bytes, the leftover temporary files and the
 * message boxes; SaveConfig returns an outcome, while SaveConfiguration is the command whose box
 * the tests read. The last test runs writer and reader processes on one folder at the same time.
 */
#include <array>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/configuration.h"
#include "globals/GlobalVar.h"
#include "globals/config_file.h"
#include "globals/startup.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"
#include "unit/config_file_fixture.h"

namespace {

TEST_F(ConfigFile, LoadReadsSixLinesByTheRuntimeRules)
{
    using Values = std::array<std::string, 6>;
    struct Case {
        const char* name;
        std::string bytes;
        Values expected;
    };
    // A line ends at LF and a CR is dropped wherever it stands, so "a\rb\r\n" gives "ab". Ctrl+Z
    // ends the whole text, so "b\x1az" gives "b" and the c on the next line is not read. The NUL
    // case passes its length, 17 + 14 + 3 = 34 bytes, since a plain literal would stop at the
    // first NUL.
    const std::vector<Case> cases{
        {"six CR LF lines", "/usr/bin/mousepad\r\n/usr/bin/fpc\r\n/doc/rtl.html\r\n/doc/ref.html\r\n/doc/user.html\r\n/usr/bin/xdg-open\r\n",
         {"/usr/bin/mousepad", "/usr/bin/fpc", "/doc/rtl.html", "/doc/ref.html", "/doc/user.html", "/usr/bin/xdg-open"}},
        {"LF only", "a\nb\nc\nd\ne\nf\n", {"a", "b", "c", "d", "e", "f"}},
        {"three lines: the rest empty, not kept", "a\r\nb\r\nc\r\n", {"a", "b", "c", "", "", ""}},
        {"last line without its end", "a\r\nb\r\nc\r\nd\r\ne\r\nf", {"a", "b", "c", "d", "e", "f"}},
        {"Ctrl+Z at the start of line 4", "a\r\nb\r\nc\r\n\x1a" "d\r\ne\r\nf\r\n", {"a", "b", "c", "", "", ""}},
        {"Ctrl+Z inside line 2 ends the text", "a\r\nb\x1az\r\nc\r\n", {"a", "b", "", "", "", ""}},
        {"eight lines: the last two ignored", "1\n2\n3\n4\n5\n6\n7\n8\n", {"1", "2", "3", "4", "5", "6"}},
        {"lone CR dropped", "a\rb\r\nc\r\r\n\rd\n\n\n", {"ab", "c", "d", "", "", ""}},
        {"spaces kept at both ends", " /a b/ \r\n  \r\n\r\n\r\n\r\n x\r\n", {" /a b/ ", "  ", "", "", "", " x"}},
        {"empty file", "", {"", "", "", "", "", ""}},
        {"six empty lines", "\r\n\r\n\r\n\r\n\r\n\r\n", {"", "", "", "", "", ""}},
        {"a NUL inside a path: that path unusable", std::string("/usr/bin/ged\0it\r\n/usr/bin/fpc\r\n\0\r\n", 34),
         {"", "/usr/bin/fpc", "", "", "", ""}},
    };
    for (const Case& c : cases) {
        folder.Write("Durvan.par", c.bytes);
        // Refilled for each case, so that an expected empty string proves the load cleared the old
        // value.
        SetConfiguredValues(kEarlier);
        LoadConfig();
        EXPECT_EQ(ConfiguredValues(), c.expected) << c.name;
    }
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ConfigFile, LoadWithoutAFileKeepsTheValuesAndSaysNothing)
{
    // A missing file is not an empty one: the empty file in the cases above clears all six values.
    SetConfiguredValues(kEarlier);
    LoadConfig();
    EXPECT_EQ(ConfiguredValues(), kEarlier);
    EXPECT_EQ(ProgramDir, folder.path());
    EXPECT_TRUE(ui.boxes.empty());
}

TEST_F(ConfigFile, SaveWritesSixCrLfLines)
{
    // The globals are still empty after set-up, and an empty value keeps its line, so six bare
    // line ends are written.
    EXPECT_EQ(SaveConfig().outcome, ConfigSaveResult::Outcome::Saved);
    EXPECT_EQ(folder.Read("Durvan.par"), std::string("\r\n\r\n\r\n\r\n\r\n\r\n"));

    SetConfiguredValues({"/usr/bin/gedit", "/usr/bin/fpc", "/d/rtl.html", "/d/ref.html", "/d/user.html", "/usr/bin/evince"});
    EXPECT_EQ(SaveConfig().outcome, ConfigSaveResult::Outcome::Saved);
    EXPECT_EQ(folder.Read("Durvan.par"),
              "/usr/bin/gedit\r\n/usr/bin/fpc\r\n/d/rtl.html\r\n/d/ref.html\r\n/d/user.html\r\n/usr/bin/evince\r\n");
    EXPECT_TRUE(LeftTemporaries(folder).empty());
    EXPECT_TRUE(ui.boxes.empty());
}

// A value that would read back as two lines, or cut short, is never written:
// the old file stays whole and a box says why.
TEST_F(ConfigFile, SaveRefusesAValueTheFileCannotHold)
{
    const std::string old = "/usr/bin/gedit\r\n\r\n\r\n\r\n\r\n/usr/bin/evince\r\n";
    // LF would split the value in two, a CR would be dropped on loading, and Ctrl+Z would end the
    // text and lose the three lines after it.
    for (const std::string& bad : std::vector<std::string>{"\n", "\r", "\x1a"}) {
        // Traced as a number, 10, 13 or 26, because the characters themselves do not print.
        SCOPED_TRACE(static_cast<int>(bad[0]));
        folder.Write("Durvan.par", old);
        ui.boxes.clear();
        SetConfiguredValues({"/usr/bin/gedit", "", "/doc/nowy" + bad + "folder/rtl.pdf", "", "", "/usr/bin/evince"});
        SaveConfiguration();
        EXPECT_EQ(folder.Read("Durvan.par"), old);
        EXPECT_TRUE(LeftTemporaries(folder).empty());
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text, "Tej ścieżki nie można zapisać w pliku konfiguracji, bo zawiera znak końca "
                                    "wiersza lub Ctrl+Z: /doc/nowy" + bad + "folder/rtl.pdf");
        EXPECT_EQ(ui.boxes[0].flags, 0x30);
    }
}

TEST_F(ConfigFile, SaveDropsLinesAfterTheSixth)
{
    folder.Write("Durvan.par", "1\n2\n3\n4\n5\n6\n7\n8\n");
    LoadConfig();
    EXPECT_EQ(SaveConfig().outcome, ConfigSaveResult::Outcome::Saved);
    EXPECT_EQ(folder.Read("Durvan.par"), "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n");
}

// Only a refusal of rights moves the save: a program folder that is gone is
// no reason to write elsewhere.
TEST_F(ConfigFile, SaveIntoAMissingFolderSaysSo)
{
    const std::string gone = folder.File("gone") + platform::NativeSeparator();
    // Set-up has already derived ProgramDir from the existing folder, so it has to be derived
    // again from the new path.
    UseExecutablePath(gone + "Durvan");
    FindProgramDir();
    SaveConfiguration();
    ASSERT_EQ(ui.boxes.size(), 1u);
    EXPECT_EQ(ui.boxes[0].text, "Nie można zapisać konfiguracji: " + gone + "Durvan.par");
    EXPECT_FALSE(settings.Exists("durvan/Durvan.par"));
}

// Durvans started together save one file: each save is whole and none fails
// for another's sake, and a Durvan starting meanwhile loads one whole file.
TEST_F(ConfigFile, SavesOfTwoProgramsAtOnceNeitherFailNorTear)
{
    const std::string Saves = "1500";
    // One save is finished first, so that a whole file exists before the reader starts.
    platform::WatchedProcess first = platform::StartWatched(DURVAN_CONFIG_WRITER, {"save", folder.path(), "1", "a"}, "");
    ASSERT_TRUE(first.WaitForExit(20000));
    ASSERT_EQ(first.ExitStatus(), 0) << folder.Read("save-a.result");
    std::vector<platform::WatchedProcess> writers;
    writers.push_back(platform::StartWatched(DURVAN_CONFIG_WRITER, {"save", folder.path(), Saves, "a"}, ""));
    writers.push_back(platform::StartWatched(DURVAN_CONFIG_WRITER, {"save", folder.path(), Saves, "b"}, ""));
    writers.push_back(platform::StartWatched(DURVAN_CONFIG_WRITER, {"read", folder.path(), "4000", "ab"}, ""));
    // All three are started before the first wait; waiting after each start would run them one by
    // one.
    for (platform::WatchedProcess& writer : writers)
        ASSERT_TRUE(writer.WaitForExit(50000));
    // The first line of each result must be exactly 0; the whole result is printed on a mismatch.
    for (const char* result : {"save-a.result", "save-b.result", "read-ab.result"})
        EXPECT_EQ(folder.Read(result).substr(0, 2), "0\n") << result << ": " << folder.Read(result);
    for (platform::WatchedProcess& writer : writers)
        EXPECT_EQ(writer.ExitStatus(), 0);
    EXPECT_TRUE(LeftTemporaries(folder).empty());
}

} // namespace
