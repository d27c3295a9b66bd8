/*
 * Builds the Debian package, unpacks it into a scratch folder and checks the tree there. Each test
 * makes its own folder and package, and stops at once if the build reports a problem, since the
 * paths under package.root would mean nothing. The first test checks the files laid out and the
 * control fields; the second reads the maintainer scripts as text, then runs the packaged
 * first-config and compares the file it writes with what this process finds.
 */
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/system.h"
#include "support/debian_package.h"
#include "support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

// The value of a "Key: value" or "Key=value" line.
std::string Field(const std::string& text, const std::string& key)
{
    // The key carries its own separator and must start the line: "Exec=" on "Exec=durvan" gives
    // "durvan". The first match wins; a missing key gives an empty string.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key, 0) == 0)
            return line.substr(key.size());
    return {};
}

TEST(DebianPackage, HoldsTheProgramItsMenuEntryAndIcon)
{
    const TempFolder scratch;
    const UnpackedPackage package = BuildAndUnpackPackage(scratch);
    ASSERT_TRUE(package.problem.empty()) << package.problem;
    EXPECT_EQ(fs::path(package.debFile).filename().string().rfind("durvan_", 0), 0u) << package.debFile;

    const std::string program = package.root + "/usr/lib/durvan/Durvan";
    EXPECT_TRUE(fs::is_regular_file(program));
    EXPECT_EQ(access(program.c_str(), X_OK), 0) << "the program is not executable";
    // PATH reaches it through a link, so that its own folder stays where its Durvan.par is.
    const std::string onPath = package.root + "/usr/bin/durvan";
    // equivalent() follows the link, so its target must resolve inside the scratch root, as a
    // relative one does.
    ASSERT_TRUE(fs::is_symlink(onPath));
    EXPECT_TRUE(fs::equivalent(onPath, program));

    const std::string entry = ReadWholeFile(package.root + "/usr/share/applications/durvan.desktop");
    EXPECT_EQ(Field(entry, "Type="), "Application");
    EXPECT_EQ(Field(entry, "Exec="), "durvan");
    EXPECT_TRUE(fs::exists(package.root + "/usr/bin/" + Field(entry, "Exec="))) << "the menu entry starts nothing";
    EXPECT_EQ(Field(entry, "Icon="), "durvan");
    const std::string icon = ReadWholeFile(package.root + "/usr/share/icons/hicolor/scalable/apps/durvan.svg");
    EXPECT_NE(icon.find("<svg"), std::string::npos) << "no SVG icon named durvan";

    EXPECT_NE(ReadWholeFile(package.root + "/usr/share/doc/durvan/copyright").find("MIT"), std::string::npos);

    const std::string control = ReadWholeFile(package.root + "/DEBIAN/control");
    EXPECT_EQ(Field(control, "Package: "), "durvan");
    const std::string depends = Field(control, "Depends: ");
    // A substring is enough, so version limits and alternatives in the list do not matter.
    for (const char* needed : {"libqt6widgets6", "libqt6svg6", "fp-compiler", "fp-docs", "x-terminal-emulator"})
        EXPECT_NE(depends.find(needed), std::string::npos) << needed << " missing from " << depends;
}

// The package's postinst writes the system-wide first Durvan.par beside the
// installed program with the run command's own detection; run here against
// the scratch root, it finds this machine's tools the same way.
TEST(DebianPackage, PostinstWritesTheFirstConfigurationAsTheRunCommandDoes)
{
    const TempFolder scratch;
    const UnpackedPackage package = BuildAndUnpackPackage(scratch);
    ASSERT_TRUE(package.problem.empty()) << package.problem;
    const std::string postinst = ReadWholeFile(package.root + "/DEBIAN/postinst");
    // The quotes in the searched text pin both paths as adjacent, separate arguments: the tool,
    // then the file it writes.
    EXPECT_NE(postinst.find("/usr/lib/durvan/first-config\" \"/usr/lib/durvan/Durvan.par\""), std::string::npos)
        << postinst;
    EXPECT_NE(ReadWholeFile(package.root + "/DEBIAN/postrm").find("/usr/lib/durvan/Durvan.par"), std::string::npos)
        << "removing the package leaves the written file behind";

    const std::string config = package.root + "/usr/lib/durvan/Durvan.par";
    ASSERT_TRUE(RunQuietly({package.root + "/usr/lib/durvan/first-config", config}, scratch.File("log")))
        << ReadWholeFile(scratch.File("log"));
    const std::string written = ReadWholeFile(config);
    std::vector<std::string> lines;
    // Only text closed by CRLF counts as a line: "a\r\nb" would give just "a". An empty line is
    // kept, so the positions below hold.
    for (std::size_t start = 0, end; (end = written.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(written.substr(start, end - start));
    // Must stop the test here, as the checks below index up to lines[5].
    ASSERT_EQ(lines.size(), 6u) << written;
    EXPECT_EQ(lines[1], platform::FindOnPath("fpc"));
    EXPECT_EQ(lines[5], FirstHelpReader(package.root + "/usr/lib/durvan/first-config", scratch));
    // These entries may be empty, but a path that is written must exist on this machine.
    for (int document : {2, 3, 4})
        if (!lines[document].empty()) {
            EXPECT_TRUE(fs::exists(lines[document])) << lines[document];
        }
}

} // namespace
