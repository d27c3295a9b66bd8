#include <filesystem>
#include <string>

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>

#include "desktop/support/desktop_test.h"
#include "desktop/support/x_windows.h"
#include "desktop/support/xdotool.h"
#include "platform/system.h"
#include "support/debian_package.h"
#include "support/temp_folder.h"
#include "support/x/started_program.h"

namespace {

// A new user starts the installed program the way the menu does (the desktop
// entry's Exec, through PATH), and it knows the tools: the system-wide first
// Durvan.par the package's postinst writes beside the program is what the
// configuration view lists.
class InstalledPackage : public DesktopTest {};

TEST_F(InstalledPackage, ANewUserStartsItFromTheMenuWithTheToolsFound)
{
    const TempFolder scratch;
    const UnpackedPackage package = BuildAndUnpackPackage(scratch);
    ASSERT_TRUE(package.problem.empty()) << package.problem;
    const std::string programDir = package.root + "/usr/lib/durvan/";
    ASSERT_TRUE(RunQuietly({programDir + "first-config", programDir + "Durvan.par"}, scratch.File("log")));

    const TempFolder home;
    const std::string exec = "durvan";  // the desktop entry's Exec, checked in the package test
    StartedProgram durvan({exec}, {.environment = {{"PATH", package.root + "/usr/bin:" +
                                                                 platform::EnvironmentVariable("PATH")},
                                                        {"HOME", home.path()},
                                                        {"XDG_CONFIG_HOME", std::nullopt},
                                                        {"QT_QPA_PLATFORM", "xcb"}}});
    const std::optional<unsigned long> window = WaitForClientWindow("Durvan");
    ASSERT_TRUE(window) << "the installed program showed no main window";
    EXPECT_EQ(WindowPid(*window), durvan.Pid());

    // "Konfiguracja" is the fourth menu; its last item is "Pokaż konfigurację".
    ASSERT_TRUE(XdoTool({"windowactivate", "--sync", std::to_string(*window)}));
    ASSERT_TRUE(XdoTool({"key", "--delay", "50", "alt+p", "Right", "Right", "Right", "Up", "Return"}));
    ASSERT_TRUE(WaitForClientWindow("   Konfiguracja")) << "the configuration view did not open";
    SaveScreenForReview("desktop_installed_configuration.png");
    QGuiApplication::clipboard()->clear();
    ASSERT_TRUE(XdoTool({"key", "--delay", "50", "Tab", "ctrl+a", "ctrl+c"}));
    QString listing;
    static_cast<void>(QTest::qWaitFor([&] { return !(listing = QGuiApplication::clipboard()->text()).isEmpty(); }, 5000));
    EXPECT_TRUE(listing.contains(QString::fromStdString("Kompilator: " + platform::FindOnPath("fpc"))))
        << listing.toStdString();
    EXPECT_TRUE(listing.contains(
        QString::fromStdString("Help Reader:      " + FirstHelpReader(programDir + "first-config", scratch))))
        << listing.toStdString();
    EXPECT_FALSE(std::filesystem::exists(home.File(".config/durvan"))) << "nothing was saved, nothing written";
    EXPECT_TRUE(durvan.Running());
}

} // namespace
