#include <filesystem>
#include <optional>
#include <string>

#include <QRect>
#include <gtest/gtest.h>

#include "desktop/support/desktop_test.h"
#include "desktop/support/x_windows.h"
#include "desktop/support/xdotool.h"
#include "platform/system.h"
#include "support/temp_folder.h"
#include "support/x/started_program.h"

namespace {

// The test's X screen, 1280 x 1024, with no panel: all of it is work area.
const QRect Screen(0, 0, 1280, 1024);

// The built program at a scale factor of 2, with a profile of its own whose
// working folder holds a compile log for the report window.
class ScaledWindows : public DesktopTest {
protected:
    void SetUp() override
    {
        DesktopTest::SetUp();
        if (IsSkipped())
            return;
        if (platform::FindOnPath("xdotool").empty())
            GTEST_SKIP() << "no xdotool to press keys with";
        std::filesystem::copy_file(DURVAN_EXECUTABLE, program.File("Durvan"),
                                   std::filesystem::copy_options::overwrite_existing);
        std::filesystem::permissions(program.File("Durvan"), std::filesystem::perms::owner_all);
        program.Write("Durvan.par", "\r\n\r\n\r\n\r\n\r\n\r\n");
        profile.MakeFolder("Programy_PAS");
        profile.Write("Programy_PAS/fpcdebug.txt", "Start.pas(2,6) Fatal: Syntax error\r\n");
        durvan.emplace(std::vector<std::string>{program.File("Durvan")},
                       StartOptions{.environment = {{"QT_SCALE_FACTOR", "2"},
                                                    {"HOME", profile.path()},
                                                    {"XDG_CONFIG_HOME", profile.File(".config")}},
                                    .quiet = true});
    }

    // The frame of the window of that title, once it lies inside the screen;
    // the last one seen when it never does.
    std::optional<QRect> FrameOnceInside(const std::string& title)
    {
        const std::optional<unsigned long> window = WaitForClientWindow(title);
        if (!window)
            return std::nullopt;
        std::optional<QRect> frame;
        WaitUntil([&] { frame = OuterFrame(*window); return frame && Screen.contains(*frame); }, 3000);
        return frame;
    }

    TempFolder program;
    TempFolder profile;
    std::optional<StartedProgram> durvan;
};

TEST_F(ScaledWindows, EveryWindowFirstShowsInsideTheScreen)
{
    const std::optional<QRect> main = FrameOnceInside("Durvan");
    ASSERT_TRUE(main) << "no main window";
    EXPECT_TRUE(Screen.contains(*main)) << main->x() << "," << main->y() << " " << main->width() << "x" << main->height();

    // "Kompilacja" -> "Kompletny raport kompilacji", by its access letters.
    ASSERT_TRUE(XdoTool({"key", "alt+k"}));
    ASSERT_TRUE(XdoTool({"key", "r"}));
    const std::optional<QRect> report = FrameOnceInside("Raport: fpcdebug.txt");
    ASSERT_TRUE(report) << "no report window";
    EXPECT_TRUE(Screen.contains(*report))
        << report->x() << "," << report->y() << " " << report->width() << "x" << report->height();
    SaveScreenForReview("desktop_scaled_report.png");
    ASSERT_TRUE(XdoTool({"key", "alt+z"}));

    // "Info" -> "O programie...".
    const std::optional<unsigned long> mainWindow = WaitForClientWindow("Durvan");
    ASSERT_TRUE(mainWindow);
    ASSERT_TRUE(XdoTool({"windowactivate", "--sync", std::to_string(*mainWindow)}));
    ASSERT_TRUE(XdoTool({"key", "alt+i"}));
    ASSERT_TRUE(XdoTool({"key", "o"}));
    const std::optional<QRect> about = FrameOnceInside("Informacje");
    ASSERT_TRUE(about) << "no About window";
    EXPECT_TRUE(Screen.contains(*about)) << about->x() << "," << about->y() << " " << about->width() << "x"
                                         << about->height();
}

} // namespace
