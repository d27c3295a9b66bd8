// A stand-in for an outside program (editor, compiler, help reader, compiled
// program). It records its working folder and arguments into <itself>.record,
// each ended by a NUL byte, then does what <itself>.plan beside it says, one
// "key=value" a line:
//   log=<file>      copied to fpcdebug.txt in the working folder, as fpc writes its log
//   program=<file>  copied into the working folder as <first argument's name>.exe, written now
//   sleep=<ms>      waits before ending
//   exit=<code>     the exit code (0 when not given)
// and last creates <itself>.done.
#include <windows.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/win32/wide_text.h"

namespace {

std::wstring OwnPathWithoutExtension()
{
    wchar_t path[MAX_PATH * 4];
    const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH * 4);
    std::wstring own(path, length);
    const std::size_t period = own.rfind(L'.');
    return period == std::wstring::npos ? own : own.substr(0, period);
}

} // namespace

int wmain(int argc, wchar_t** argv)
{
    const std::wstring own = OwnPathWithoutExtension();
    wchar_t folder[MAX_PATH * 4];
    const DWORD folderLength = GetCurrentDirectoryW(MAX_PATH * 4, folder);
    {
        std::ofstream record(std::filesystem::path(own + L".record"), std::ios::binary);
        record << platform::Utf8FromWide(std::wstring(folder, folderLength)) << '\0';
        for (int i = 1; i < argc; ++i)
            record << platform::Utf8FromWide(argv[i]) << '\0';
    }
    int exitCode = 0;
    std::ifstream plan(std::filesystem::path(own + L".plan"));
    std::string line;
    while (std::getline(plan, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos)
            continue;
        const std::string key = line.substr(0, equals);
        const std::wstring value = platform::WideFromUtf8(line.substr(equals + 1));
        if (key == "log") {
            CopyFileW(value.c_str(), L"fpcdebug.txt", FALSE);
        } else if (key == "program" && argc > 1) {
            std::wstring name = argv[1];
            const std::size_t period = name.rfind(L'.');
            const std::wstring made = name.substr(0, period) + L".exe";
            CopyFileW(value.c_str(), made.c_str(), FALSE);
            // Made now, as a compiler makes it: a copy keeps its original's time.
            HANDLE file = CreateFileW(made.c_str(), FILE_WRITE_ATTRIBUTES, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
            FILETIME now;
            GetSystemTimeAsFileTime(&now);
            SetFileTime(file, nullptr, nullptr, &now);
            CloseHandle(file);
        } else if (key == "sleep") {
            Sleep(static_cast<DWORD>(std::stoul(value)));
        } else if (key == "exit") {
            exitCode = std::stoi(value);
        }
    }
    std::ofstream(std::filesystem::path(own + L".done")).put('\n');
    return exitCode;
}
