#pragma once

#include <array>
#include <string>
#include <string_view>

namespace platform {

// The code page of programs that are not UTF-8 ones, the compiler among them:
// they write names from their command line and the file system in it.
// Windows: the system's ANSI code page, whatever this program's own (UTF-8)
// is. POSIX: Windows-1250, the code page of Polish text from Windows.
unsigned AnsiCodePage();

// The letters of the ANSI code page's bytes 0x80 to 0xFF; a byte it leaves
// unassigned, or that only starts a letter of two bytes, is U+FFFD.
const std::array<char16_t, 128>& AnsiHighHalf();

// Whether a valid UTF-8 letter in a line that is no UTF-8 is taken as one:
// Latin letters up to U+017F (Polish among them), general punctuation and the
// euro sign, as Durvan's Polish messages and a UTF-8 source hold them. Other
// pairs that look like UTF-8 are two letters of the code page ("ÓŁ" in
// Windows-1250 is "\xD3\xA3", which is also UTF-8's "ӣ").
inline bool KeptAsUtf8AmongAnsi(char32_t point)
{
    return point < 0x180 || (point >= 0x2000 && point < 0x2070) || point == 0x20AC;
}

// A line such a program wrote, in this program's encoding. Windows: as it is
// when valid UTF-8, else its UTF-8 letters that KeptAsUtf8AmongAnsi takes as
// they are, every other byte from the ANSI code page (the names). POSIX: as it
// is, since names there are bytes already.
std::string AnsiProgramLineInProgramEncoding(std::string_view line);

// Whether such a program can be handed the name: every letter of it has a
// byte in the ANSI code page. POSIX: always.
bool AnsiProgramsCanName(std::string_view name);

} // namespace platform
