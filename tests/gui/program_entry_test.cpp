#include <cstdlib>
#include <string>

#include <gtest/gtest.h>
#include <sys/wait.h>

#include "support/temp_folder.h"

namespace {

// Started where no window can be shown, the program says why and fails
// instead of crashing inside the toolkit.
TEST(ProgramEntry, WithoutADisplayItSaysSoAndExitsNonZero)
{
    TempFolder folder;
    const std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME='" + folder.path() +
                                "' '" DURVAN_EXECUTABLE "' </dev/null >'" + folder.File("out") + "' 2>'" +
                                folder.File("err") + "'";
    const int status = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_NE(folder.Read("err").find("nie ma tu ekranu graficznego"), std::string::npos) << folder.Read("err");
    EXPECT_FALSE(folder.Exists("Programy_PAS")) << "nothing is prepared before the display is known";
}

} // namespace
