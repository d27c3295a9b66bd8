/*
 * Tests the step from an editor's path, a source name and a place to the editor's argument list,
 * without starting a program. The path style decides how the editor's name is matched, loosely for
 * Windows and exactly for POSIX. The second test covers turning the compiler's byte column into a
 * character or screen column.
 */
#include <limits>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/editor_arguments.h"

using Words = std::vector<std::string>;
using platform::PathStyle;

namespace {

TEST(EditorArguments, WindowsNamesIgnoreCaseAndTheirExtension)
{
    const SourcePlace place{2, 6};
    struct Case { std::string editor; Words arguments; };
    // geany gets column 5 for 6, as it counts from 0; notepad.exe is not notepad++ and gets the
    // file alone.
    for (const Case& c : std::vector<Case>{
             {"C:\\Program Files\\Notepad++\\notepad++.exe", {"-n2", "-c6", "Start.pas"}},
             {"C:\\Programy\\NOTEPAD++.EXE", {"-n2", "-c6", "Start.pas"}},
             {"C:\\VS Code\\Code.exe", {"--goto", "Start.pas:2:6"}},
             {"C:\\Vim\\gvim.exe", {"+call cursor(2,6)", "Start.pas"}},
             {"C:\\Windows\\notepad.exe", {"Start.pas"}},
             {"C:\\Tools\\geany", {"--line=2", "--column=5", "Start.pas"}}})
        EXPECT_EQ(EditorArguments(c.editor, "Start.pas", place, PathStyle::Windows), c.arguments) << c.editor;
    // Column 0 means that only the row is known, so the column option is left out.
    EXPECT_EQ(EditorArguments("C:\\Notepad++\\notepad++.exe", "Start.pas", SourcePlace{4, 0}, PathStyle::Windows),
              (Words{"-n4", "Start.pas"}));
    // On POSIX names are exact: "Gedit" is some other program.
    EXPECT_EQ(EditorArguments("/opt/Gedit", "Start.pas", place, PathStyle::Posix), Words{"Start.pas"});
}

// The compiler counts bytes and a tab as one; editors that count characters
// or screen columns get the column of the same place.
TEST(EditorArguments, ColumnsAreCountedAsTheEditorCounts)
{
    const std::string polish = "\tbegin writeln('\xC5\xBC\xC3\xB3'); y := 1 end.";  // "żó" in UTF-8
    const std::string windows1250 = "begin writeln('\xBF\xF3'); y := 1 end.";           // "żó" in Windows-1250
    struct Case { const char* name; SourcePlace place; int characters, screen; };
    // Byte 25 of the Polish line is the y: ż and ó take two bytes each, so it is character 23, and
    // the tab fills screen columns 1 to 8, seven more than one character, which gives 30. A column
    // past the end becomes the one just after it: 1000 tabs give character 1001 and screen column
    // 8 * 1000 + 1 = 8001.
    for (const Case& c : std::vector<Case>{
             {"plain ASCII", {2, 6, "var  : ;"}, 6, 6},
             {"Polish letters and a tab before the place", {3, 25, polish}, 23, 30},
             {"a tab at the start", {3, 2, polish}, 2, 9},
             {"the place on a Polish letter", {3, 17, polish}, 17, 24},
             {"single-byte code page: a byte is a letter", {3, 22, windows1250}, 22, 22},
             {"past the line's end: just after it", {2, 12, "var  : ;"}, 9, 9},
             {"a column near 2^31 on a line of tabs", {2, std::numeric_limits<int>::max(), std::string(1000, '\t')},
              1001, 8001},
             {"past the end of a Polish line", {3, 36, polish}, 34, 41},
             {"no line could be read", {3, 25, std::nullopt}, 25, 25},
             {"row only", {3, 0, polish}, 0, 0}}) {
        EXPECT_EQ(CharacterColumn(c.place), c.characters) << c.name;
        EXPECT_EQ(ScreenColumn(c.place), c.screen) << c.name;
    }
}

} // namespace
