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
    for (const Case& c : std::vector<Case>{
             {"C:\\Program Files\\Notepad++\\notepad++.exe", {"-n2", "-c6", "Start.pas"}},
             {"C:\\Programy\\NOTEPAD++.EXE", {"-n2", "-c6", "Start.pas"}},
             {"C:\\VS Code\\Code.exe", {"--goto", "Start.pas:2:6"}},
             {"C:\\Vim\\gvim.exe", {"+call cursor(2,6)", "Start.pas"}},
             {"C:\\Windows\\notepad.exe", {"Start.pas"}},
             {"C:\\Tools\\geany", {"--line=2", "--column=5", "Start.pas"}}})
        EXPECT_EQ(EditorArguments(c.editor, "Start.pas", place, PathStyle::Windows), c.arguments) << c.editor;
    EXPECT_EQ(EditorArguments("C:\\Notepad++\\notepad++.exe", "Start.pas", SourcePlace{4, 0}, PathStyle::Windows),
              (Words{"-n4", "Start.pas"}));
    // On POSIX names are exact: "Gedit" is some other program.
    EXPECT_EQ(EditorArguments("/opt/Gedit", "Start.pas", place, PathStyle::Posix), Words{"Start.pas"});
}

} // namespace
