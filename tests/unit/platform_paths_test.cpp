/*
 * Checks the functions that take paths apart and compare file names, under Windows and POSIX rules
 * alike. The style is passed in with each call, so both sets of rules are tested on either system,
 * and the functions work on the text alone: the paths in the tables need not exist. Most rows
 * differ in a single detail, so a failing one points to the rule that broke.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/paths.h"

using platform::PathStyle;

namespace {

// Names the style in failure messages, where the same path can appear once for each style.
const char* StyleName(PathStyle style) { return style == PathStyle::Windows ? "Windows" : "Posix"; }


// Windows opens the device for such a name in any folder, whatever follows
// its first dot; a longer name or a POSIX file of that name is a file.
TEST(PlatformPaths, IsDeviceName)
{
    struct Case { std::string path; PathStyle style; bool device; };
    const PathStyle W = PathStyle::Windows, P = PathStyle::Posix;
    // Only the last part of the path counts, so a folder called CON does no harm, while a drive in
    // front, as in D:con.pas, is passed over. Blanks before the dot are ignored. COM and LPT need
    // exactly one digit: LPT and COM10 are ordinary names, but the superscript one, C2 B9 in
    // UTF-8, counts as a digit.
    for (const Case& c : std::vector<Case>{
             {"CON.pas", W, true},
             {"C:\\Programy\\con.PAS", W, true},
             {"nul", W, true},
             {"Aux.tar.gz", W, true},
             {"PRN .pas", W, true},
             {"com1.pas", W, true},
             {"LPT9", W, true},
             {"COM\xC2\xB9.pas", W, true},
             {"CONOUT$.pas", W, true},
             {"D:con.pas", W, true},
             {"CONSOLE.pas", W, false},
             {"COM10.pas", W, false},
             {"LPT.pas", W, false},
             {"xcon.pas", W, false},
             {"C:\\CON\\zadanie.pas", W, false},
             {"", W, false},
             {"CON.pas", P, false},
             {"/home/ala/nul", P, false},
         }) {
        EXPECT_EQ(platform::IsDeviceName(c.path, c.style), c.device) << StyleName(c.style) << " " << c.path;
    }
}

} // namespace

TEST(PlatformPaths, PartsOfAPathInBothStyles)
{
    struct Case { std::string path; PathStyle style; std::string fileName, folder, extension, bareName; };
    const PathStyle W = PathStyle::Windows, P = PathStyle::Posix;
    // Windows style splits at a backslash or a colon and POSIX style at a slash only, so a path
    // written for the other system stays one long file name. The extension starts at the last dot
    // of the file name and includes it; a dot in a folder's name does not count. A name such as
    // .hidden is therefore all extension, with an empty bare name.
    for (const Case& c : std::vector<Case>{
             {"C:\\Tools\\Shell\\prog.exe", W, "prog.exe", "C:\\Tools\\Shell\\", ".exe", "prog"},
             {"C:\\prog.exe", W, "prog.exe", "C:\\", ".exe", "prog"},
             {"C:prog.exe", W, "prog.exe", "C:", ".exe", "prog"},
             {"C:\\dir.d\\name", W, "name", "C:\\dir.d\\", "", "name"},
             {"\\Programy_PAS\\", W, "", "\\Programy_PAS\\", "", ""},
             {"a.b.pas", W, "a.b.pas", "", ".pas", "a.b"},
             {"name.", W, "name.", "", ".", "name"},
             {".hidden", W, ".hidden", "", ".hidden", ""},
             {"/usr/bin/fpc.sh", W, "/usr/bin/fpc.sh", "", ".sh", "/usr/bin/fpc"},
             {"", W, "", "", "", ""},
             {"/opt/fpc/bin/fpc", P, "fpc", "/opt/fpc/bin/", "", "fpc"},
             {"/tools/my.edit.exe", P, "my.edit.exe", "/tools/", ".exe", "my.edit"},
             {"/a/.hidden", P, ".hidden", "/a/", ".hidden", ""},
             {"/dir.x/Start", P, "Start", "/dir.x/", "", "Start"},
             {"/", P, "", "/", "", ""},
             {"Start.pas", P, "Start.pas", "", ".pas", "Start"},
             {"C:\\x.d\\y", P, "C:\\x.d\\y", "", ".d\\y", "C:\\x"},
             {"/home/ja/Programy PAS/moj program.pas", P, "moj program.pas", "/home/ja/Programy PAS/", ".pas",
              "moj program"},
         }) {
        SCOPED_TRACE(std::string(StyleName(c.style)) + " \"" + c.path + "\"");
        EXPECT_EQ(platform::FileNamePart(c.path, c.style), c.fileName);
        EXPECT_EQ(platform::FolderPart(c.path, c.style), c.folder);
        EXPECT_EQ(platform::ExtensionPart(c.path, c.style), c.extension);
        EXPECT_EQ(platform::FileNameWithoutExtension(c.path, c.style), c.bareName);
        // Folder and file name must join up to the path again, which is why the folder keeps its
        // closing separator: "C:" and "prog.exe" give back "C:prog.exe".
        EXPECT_EQ(platform::FolderPart(c.path, c.style) + platform::FileNamePart(c.path, c.style), c.path);
    }
}

TEST(PlatformPaths, ChangeExtensionReplacesOnlyTheLastExtensionOfTheFileName)
{
    struct Case { std::string path, extension; PathStyle style; std::string result; };
    const PathStyle W = PathStyle::Windows, P = PathStyle::Posix;
    // The new extension brings its own dot, and an empty one just removes the old. A name without
    // an extension gets the new one added at its end, even when a folder has a dot: /dir.x/Start
    // becomes /dir.x/Start.exe. As .hidden is all extension, nothing of it is left but the new
    // .exe.
    for (const Case& c : std::vector<Case>{
             {"Start.pas", ".exe", W, "Start.exe"},
             {"Start", ".exe", W, "Start.exe"},
             {"a.b.pas", ".exe", W, "a.b.exe"},
             {"a.b.pas", "", W, "a.b"},
             {"C:\\dir.x\\Start", ".exe", W, "C:\\dir.x\\Start.exe"},
             {"C:Start.pas", "", W, "C:Start"},
             {"/home/u/Programy_PAS/Start.pas", "", P, "/home/u/Programy_PAS/Start"},
             {"/dir.x/Start", "", P, "/dir.x/Start"},
             {"/dir.x/Start", ".exe", P, "/dir.x/Start.exe"},
             {".hidden", ".exe", P, ".exe"},
         }) {
        EXPECT_EQ(platform::ChangeExtension(c.path, c.extension, c.style), c.result)
            << StyleName(c.style) << " \"" << c.path << "\" + \"" << c.extension << "\"";
    }
}

TEST(PlatformPaths, EndsWithSeparator)
{
    struct Case { std::string path; PathStyle style; bool ends; };
    const PathStyle W = PathStyle::Windows, P = PathStyle::Posix;
    // "C:" counts as ended, because a file name can follow the colon directly; a backslash put
    // between them would mean the drive's root instead of its current folder. An empty path has no
    // separator at its end.
    for (const Case& c : std::vector<Case>{
             {"C:\\Work\\", W, true},
             {"C:", W, true},
             {"C:\\Work", W, false},
             {"/home/", W, false},
             {"", W, false},
             {"/home/", P, true},
             {"/", P, true},
             {"C:\\Work\\", P, false},
             {"", P, false},
         }) {
        EXPECT_EQ(platform::EndsWithSeparator(c.path, c.style), c.ends) << StyleName(c.style) << " \"" << c.path << "\"";
    }
}


// Whether a compiled program would land on its own source: Windows names
// ignore letter case, POSIX names do not.
TEST(PlatformPaths, SameFileName)
{
    struct Case { std::string a, b; PathStyle style; bool same; };
    const PathStyle W = PathStyle::Windows, P = PathStyle::Posix;
    // The last pair differs only in its first letter, a capital and a small Ł (C5 81 and C5 82 in
    // UTF-8), and stays two names even in Windows style.
    for (const Case& c : std::vector<Case>{
             {"zadanie.exe", "ZADANIE.EXE", W, true},
             {"zadanie.exe", "zadanie.exe", W, true},
             {"zadanie.exe", "zadanie.ex", W, false},
             {"Zadanie", "zadanie", P, false},
             {"zadanie", "zadanie", P, true},
             {"\xc5\x81\xc3\xb3\x64\xc5\xba", "\xc5\x82\xc3\xb3\x64\xc5\xba", W, false}, // only ASCII letters fold
         }) {
        EXPECT_EQ(platform::SameFileName(c.a, c.b, c.style), c.same) << StyleName(c.style) << " " << c.a << " " << c.b;
    }
}
