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

// A line such a program wrote, in this program's encoding. Windows: as it is
// when it is valid UTF-8 (the text it copied from a UTF-8 source), else from
// the ANSI code page. POSIX: as it is, since names there are bytes already.
std::string AnsiProgramLineInProgramEncoding(std::string_view line);

// Whether such a program can be handed the name: every letter of it has a
// byte in the ANSI code page. POSIX: always.
bool AnsiProgramsCanName(std::string_view name);

} // namespace platform
