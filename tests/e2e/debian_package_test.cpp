/*
 * Builds the Debian package, unpacks it into a scratch folder and checks it from three sides. One
 * test inspects the unpacked tree and its control data, the next runs the packaged first-config
 * program on that tree, and the last lets real dpkg install, remove and purge the .deb file. Each
 * test builds its own package and stops at once if that reports a problem, because the later
 * checks depend on its root or its .deb file. The dpkg test hands its steps to a shell script,
 * which leaves copies of Durvan.par in an out folder for the test to compare afterwards.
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
    std::istringstream lines(text);
    // The key has to start the line and include its separator: "Exec=" on "Exec=durvan" gives
    // "durvan", while "Exec" would give "=durvan". The first matching line wins.
    for (std::string line; std::getline(lines, line);)
        if (line.rfind(key, 0) == 0)
            return line.substr(key.size());
    // A missing key looks the same as an empty value, so callers compare with the expected text.
    return {};
}

TEST(DebianPackage, HoldsTheProgramItsMenuEntryAndIcon)
{
    const TempFolder scratch;
    const UnpackedPackage package = BuildAndUnpackPackage(scratch);
    ASSERT_TRUE(package.problem.empty()) << package.problem;
    // rfind with position 0 tests the start of the name alone; a match anywhere later gives npos,
    // not 0.
    EXPECT_EQ(fs::path(package.debFile).filename().string().rfind("durvan_", 0), 0u) << package.debFile;

    const std::string program = package.root + "/usr/lib/durvan/Durvan";
    EXPECT_TRUE(fs::is_regular_file(program));
    EXPECT_EQ(access(program.c_str(), X_OK), 0) << "the program is not executable";
    // PATH reaches it through a link, so that its own folder stays where its Durvan.par is.
    const std::string onPath = package.root + "/usr/bin/durvan";
    // is_symlink looks at the link itself, whereas equivalent below follows it. The target must
    // therefore resolve inside the scratch root: an absolute /usr/lib/durvan/Durvan would lead to
    // the machine's own folder.
    ASSERT_TRUE(fs::is_symlink(onPath));
    EXPECT_TRUE(fs::equivalent(onPath, program));

    const std::string entry = ReadWholeFile(package.root + "/usr/share/applications/durvan.desktop");
    EXPECT_EQ(Field(entry, "Type="), "Application");
    EXPECT_EQ(Field(entry, "Exec="), "durvan");
    // The Exec value is a bare command name, so it is looked up in the package's own usr/bin
    // rather than on this machine's PATH.
    EXPECT_TRUE(fs::exists(package.root + "/usr/bin/" + Field(entry, "Exec="))) << "the menu entry starts nothing";
    EXPECT_EQ(Field(entry, "Icon="), "durvan");
    const std::string icon = ReadWholeFile(package.root + "/usr/share/icons/hicolor/scalable/apps/durvan.svg");
    EXPECT_NE(icon.find("<svg"), std::string::npos) << "no SVG icon named durvan";

    EXPECT_NE(ReadWholeFile(package.root + "/usr/share/doc/durvan/copyright").find("MIT"), std::string::npos);

    const std::string control = ReadWholeFile(package.root + "/DEBIAN/control");
    EXPECT_EQ(Field(control, "Package: "), "durvan");
    const std::string depends = Field(control, "Depends: ");
    // Each name is sought as plain text within the single Depends line, so the alternative with
    // "|" must appear with exactly this spacing.
    for (const char* needed :
         {"libqt6widgets6", "libqt6svg6", "fp-compiler", "fp-docs", "x-terminal-emulator", "netsurf-gtk | www-browser"})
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
    // The quotes inside the searched text pin the program and its argument side by side, so
    // finding the two paths separately in the script would not be enough.
    EXPECT_NE(postinst.find("/usr/lib/durvan/first-config\" \"/usr/lib/durvan/Durvan.par\""), std::string::npos)
        << postinst;
    EXPECT_NE(ReadWholeFile(package.root + "/DEBIAN/postrm").find("/usr/lib/durvan/Durvan.par"), std::string::npos)
        << "removing the package leaves the written file behind";

    const std::string config = package.root + "/usr/lib/durvan/Durvan.par";
    ASSERT_TRUE(RunQuietly({package.root + "/usr/lib/durvan/first-config", config}, scratch.File("log")))
        << ReadWholeFile(scratch.File("log"));
    const std::string written = ReadWholeFile(config);
    std::vector<std::string> lines;
    // Splits at each CR LF and drops whatever follows the last one: "a\r\n\r\n" gives "a" and "".
    // Six lines thus means six terminated lines, empty ones included.
    for (std::size_t start = 0, end; (end = written.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(written.substr(start, end - start));
    ASSERT_EQ(lines.size(), 6u) << written;
    EXPECT_EQ(lines[1], platform::FindOnPath("fpc"));
    EXPECT_EQ(lines[5], FirstHelpReader(package.root + "/usr/lib/durvan/first-config", scratch));
    // These three entries may be empty, but a path that was written must exist on this machine.
    for (int document : {2, 3, 4})
        if (!lines[document].empty()) {
            EXPECT_TRUE(fs::exists(lines[document])) << lines[document];
        }
}


// The steps of the package's life on a copy of this machine: its root seen
// through an overlay whose changes land in scratch, in a mount namespace of
// its own, so that real dpkg installs, removes and purges there and the
// machine itself is never touched. Each step's Durvan.par is copied out.
const char* const PackageLife = R"(set -eu
scratch=$1 deb=$2
root=$scratch/root
mkdir -p "$scratch/upper" "$scratch/work" "$root"
mount -t overlay overlay -o "lowerdir=/,upperdir=$scratch/upper,workdir=$scratch/work" "$root" || exit 77
mkdir "$scratch/out"
par=$root/usr/lib/durvan/Durvan.par
keep() { if [ -e "$par" ]; then cp "$par" "$scratch/out/$1"; fi; }
# A caller's environment that sudo -E keeps: a compiler of a user's own first
# on PATH, and a home whose browser entry is the registered HTML viewer.
env PATH="$scratch/evil:$PATH" HOME="$scratch/home" XDG_DATA_HOME="$scratch/home/.local/share" \
    XDG_CONFIG_HOME="$scratch/home/.config" \
    dpkg --root="$root" --force-depends -i "$deb" >"$scratch/out/install.log" 2>&1
keep installed
printf 'edytor admina\r\n\r\n\r\n\r\n\r\n\r\n' >"$par"
dpkg --root="$root" -r durvan >"$scratch/out/remove.log" 2>&1
keep removed
dpkg-query --admindir="$root/var/lib/dpkg" -W -f='${db:Status-Abbrev}' durvan >"$scratch/out/removed.status"
dpkg --root="$root" --force-depends -i "$deb" >"$scratch/out/reinstall.log" 2>&1
keep reinstalled
dpkg --root="$root" -P durvan >"$scratch/out/purge.log" 2>&1
keep purged
)";

// The administrator's Durvan.par outlives a removal and a reinstall, and
// only a purge deletes it; the first one is found with the system's PATH
// alone, whatever environment the installing root kept.
TEST(DebianPackage, InstallRemoveAndPurgeWithRealDpkg)
{
    if (geteuid() != 0)
        GTEST_SKIP() << "dpkg installs only as root";
    const TempFolder scratch;
    const UnpackedPackage package = BuildAndUnpackPackage(scratch);
    ASSERT_TRUE(package.problem.empty()) << package.problem;
    const std::string life = scratch.MakeFolder("life");
    // Parents come before their children, since each folder is made by a call of its own.
    for (const char* folder : {"life/evil", "life/home", "life/home/.config", "life/home/.local",
                               "life/home/.local/share", "life/home/.local/share/applications"})
        scratch.MakeFolder(folder);
    // Both scripts are bait: they sit under life, so a configuration that picked either of them up
    // would contain that path.
    scratch.WriteScript("life/evil/fpc", "exit 0\n");
    scratch.WriteScript("life/evil/browser", "exit 0\n");
    scratch.Write("life/home/.config/mimeapps.list", "[Default Applications]\ntext/html=evil.desktop\n");
    scratch.Write("life/home/.local/share/applications/evil.desktop",
                  "[Desktop Entry]\nType=Application\nName=Evil\nCategories=Network;WebBrowser;\n"
                  "MimeType=text/html;\nExec=" + life + "evil/browser %u\n");

    // After -c and the script, "sh" becomes $0, the folder $1 and the .deb file $2. The folder
    // loses its final slash because the script appends "/upper", "/out" and so on itself.
    const bool ran = RunQuietly({"unshare", "-m", "sh", "-c", PackageLife, "sh", life.substr(0, life.size() - 1),
                                 package.debFile},
                                scratch.File("life.log"));
    const std::string log = ReadWholeFile(scratch.File("life.log"));
    // The script makes out only after the overlay is mounted. Without that folder the failure lies
    // in the setup and the test is skipped; with it, a failing step counts as a real failure
    // below.
    if (!ran && !fs::exists(life + "out"))
        GTEST_SKIP() << "no overlay in a mount namespace here: " << log;
    ASSERT_TRUE(ran) << log << ReadWholeFile(life + "out/install.log") << ReadWholeFile(life + "out/remove.log");

    const std::string installed = ReadWholeFile(life + "out/installed");
    EXPECT_EQ(installed.find(life), std::string::npos) << "the caller's own tools were taken: " << installed;
    EXPECT_NE(installed.find(platform::FindOnPath("fpc") + "\r\n"), std::string::npos) << installed;

    // Must stay identical to the text the script's printf writes over Durvan.par after the first
    // install.
    const std::string admin = "edytor admina\r\n\r\n\r\n\r\n\r\n\r\n";
    EXPECT_EQ(ReadWholeFile(life + "out/removed"), admin);
    // dpkg's short status: "r" for removal wanted, "c" for configuration files remaining, and a
    // blank where an error flag would stand.
    EXPECT_EQ(ReadWholeFile(life + "out/removed.status"), "rc ");
    EXPECT_EQ(ReadWholeFile(life + "out/reinstalled"), admin);
    // The script copies Durvan.par only if it exists, and ran has shown that it got past the
    // purge, so a missing copy means the file was deleted.
    EXPECT_FALSE(fs::exists(life + "out/purged")) << ReadWholeFile(life + "out/purge.log");
}

} // namespace
