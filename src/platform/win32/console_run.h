#pragma once

#include <string>

namespace platform {

// The private switch by which the program runs as the console wrapper:
// <executable> --run-in-console <working folder> <program>.
inline constexpr const wchar_t* ConsoleRunSwitch = L"--run-in-console";

// Makes console programs start through this executable as their wrapper
// (see StartInConsole); without one they start in a bare console.
void UseConsoleWrapper(const std::string& executable);
// The wrapper in use; empty when there is none.
const std::string& ConsoleWrapper();

// The wrapper's work: runs program in workDir in a console of its own,
// then says how it ended and waits for Enter. Returns the wrapper's exit code.
int RunConsoleProgram(const std::wstring& workDir, const std::wstring& program);

} // namespace platform
