#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <windows.h>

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

} // namespace
