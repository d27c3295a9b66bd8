#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

#include "platform/code_page.h"
#include "platform/win32/wide_text.h"

namespace {

TEST(WindowsCodePage, TheProgramRunsWithUtf8AsItsCodePage)
{
    // From the manifest every executable carries.
    EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
}

TEST(WindowsCodePage, Utf8AndUtf16RoundTrip)
{
    struct Case { std::string utf8; std::wstring wide; };
    for (const Case& c : std::vector<Case>{
             {"", L""},
             {"C:\\Programy_PAS\\Start.pas", L"C:\\Programy_PAS\\Start.pas"},
             {"Zażółć gęślą jaźń", L"Za\u017c\u00f3\u0142\u0107 g\u0119\u015bl\u0105 ja\u017a\u0144"},
             {"\xF0\x9F\x98\x80", L"\U0001F600"}, // outside the basic plane: a surrogate pair
         }) {
        EXPECT_EQ(platform::WideFromUtf8(c.utf8), c.wide) << c.utf8;
        EXPECT_EQ(platform::Utf8FromWide(c.wide), c.utf8) << c.utf8;
    }
    EXPECT_EQ(platform::WideFromUtf8("a\xFF" "b"), L"a\uFFFDb");
}

TEST(WindowsCodePage, OldTextIsUtf8WhenValidElseWindows1250)
{
    struct Case { std::string bytes, utf8; };
    for (const Case& c : std::vector<Case>{
             {"", ""},
             {"C:\\FPC\\bin\\fpc.exe", "C:\\FPC\\bin\\fpc.exe"},
             {"C:\\Programy\\łódź.exe", "C:\\Programy\\łódź.exe"},
             {"C:\\Programy\\\xB3\xF3\x64\x9F.exe", "C:\\Programy\\łódź.exe"},
             {"\xA3\xF3\x64\x9F", "Łódź"},
             {"\xC5", "Ĺ"}, // a lone lead byte is no UTF-8
         }) {
        EXPECT_EQ(platform::Utf8FromUtf8OrWindows1250(c.bytes), c.utf8) << c.bytes;
    }
}

// The compiler, an ANSI program, writes names in the system's code page; this
// program's own is UTF-8. The tests run in Windows-1252 or Windows-1250, where
// "\xF3" is "ó" alike and "ą" is only in Windows-1250.
TEST(WindowsCodePage, AnsiProgramsLinesAreUtf8WhenValidElseTheSystemsCodePage)
{
    ASSERT_NE(platform::AnsiCodePage(), static_cast<unsigned>(CP_UTF8));
    struct Case { std::string line, utf8; };
    for (const Case& c : std::vector<Case>{
             {"Linking Zadanie \xF3.exe", "Linking Zadanie ó.exe"},
             {"Linking Zadanie ó.exe", "Linking Zadanie ó.exe"},
             {"Can't create object file: Start.exe", "Can't create object file: Start.exe"},
             // Durvan's Polish messages are UTF-8 beside the name in the code page.
             {"Zadanie \xF3.pas(6,1) B\xC5\x82\xC4\x85" "d: Nie mo\xC5\xBCna: Zadanie \xF3.exe",
              "Zadanie ó.pas(6,1) Błąd: Nie można: Zadanie ó.exe"},
         }) {
        EXPECT_EQ(platform::AnsiProgramLineInProgramEncoding(c.line), c.utf8) << c.line;
    }
    EXPECT_EQ(platform::AnsiHighHalf()[0xF3 - 0x80], u'ó');
    EXPECT_TRUE(platform::AnsiProgramsCanName("Zadanie ó.pas"));
    EXPECT_EQ(platform::AnsiProgramsCanName("Zadanie ąę.pas"), platform::AnsiCodePage() == 1250);
    EXPECT_FALSE(platform::AnsiProgramsCanName("Zadanie \xE2\x82\xAC\xE6\x97\xA5.pas")) << "a CJK letter";
}

} // namespace
