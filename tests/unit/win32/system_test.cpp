/*
 * Checks the program's own path and the search along PATH against files laid out in a temporary
 * folder. PATH is replaced for the length of the search test by a scoped variable.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/system.h"
#include "support/environment.h"
#include "support/temp_folder.h"

namespace {

TEST(WindowsSystem, ExecutablePathIsThisProgramWithItsDrive)
{
    const std::string path = platform::ExecutablePath();
    ASSERT_GE(path.size(), 3u);
    EXPECT_EQ(path.substr(1, 2), ":\\") << path;
    EXPECT_EQ(path.substr(path.size() - 9), "\\unit.exe") << path;
    EXPECT_TRUE(platform::FileExists(path));
}

TEST(WindowsSystem, FindOnPathTriesEachFolderWithAndWithoutExe)
{
    TempFolder folder;
    const std::string first = folder.MakeFolder("first");
    const std::string second = folder.MakeFolder("second");
    folder.Write("first\\both.exe", "");
    folder.Write("second\\both.exe", "");
    folder.Write("second\\fpc.exe", "");
    folder.Write("second\\tool.bat", "");
    // A folder that bears a program's name must not count as a find.
    folder.MakeFolder("first\\a-folder.exe");
    // The doubled semicolon puts an empty entry between the folders, which the search has to pass
    // over to reach the second one.
    const ScopedVariable path("PATH", first + ";;" + second);
    struct Case { std::string name, found; };
    for (const Case& c : std::vector<Case>{
             {"both", first + "both.exe"},
             {"both.exe", first + "both.exe"},
             {"fpc", second + "fpc.exe"},
             {"tool.bat", second + "tool.bat"},
             {"a-folder", ""},
             {"missing", ""},
             {"", ""},
             {second + "fpc", second + "fpc.exe"},
             {first + "fpc", ""},
         })
        EXPECT_EQ(platform::FindOnPath(c.name), c.found) << c.name;
}

} // namespace
