#include "platform/first_tools.h"

#include <windows.h>

#include <shlwapi.h>

#include <initializer_list>

#include "platform/paths.h"
#include "platform/system.h"
#include "platform/win32/wide_text.h"

namespace platform {

namespace {

// The program a document kind or protocol opens with, when it is one that
// takes the file as its argument.
std::string AssociatedProgram(const wchar_t* kind)
{
    wchar_t found[MAX_PATH * 2];
    DWORD size = MAX_PATH * 2;
    if (AssocQueryStringW(ASSOCF_NOTRUNCATE, ASSOCSTR_EXECUTABLE, kind, L"open", found, &size) != S_OK)
        return {};
    const std::string program = Utf8FromWide(found);
    // rundll32 opens a page only after a library's name on its command line,
    // which a help reader's command line has no place for.
    if (SameFileName(FileNamePart(program), "rundll32.exe") || !FileExists(program))
        return {};
    return program;
}

// The path an installer registered for a program under "App Paths".
std::string RegisteredAppPath(const wchar_t* name)
{
    const std::wstring key = std::wstring(L"Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\") + name;
    for (HKEY root : {HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE}) {
        wchar_t value[MAX_PATH * 2];
        DWORD size = sizeof value;
        if (RegGetValueW(root, key.c_str(), nullptr, RRF_RT_REG_SZ, nullptr, value, &size) == ERROR_SUCCESS) {
            std::string path = Utf8FromWide(value);
            if (path.size() > 1 && path.front() == '"' && path.back() == '"')
                path = path.substr(1, path.size() - 2);
            if (FileExists(path))
                return path;
        }
    }
    return {};
}

std::string FirstExisting(std::initializer_list<std::string> paths)
{
    for (const std::string& path : paths)
        if (!path.empty() && FileExists(path))
            return path;
    return {};
}

std::string InFolder(const std::string& variable, const std::string& rest)
{
    const std::string folder = EnvironmentVariable(variable);
    return folder.empty() ? std::string() : folder + "\\" + rest;
}

std::string Editor()
{
    // Editors Durvan can open at an error's place, then the one every Windows has.
    std::string editor = RegisteredAppPath(L"notepad++.exe");
    if (editor.empty())
        editor = FirstExisting({InFolder("ProgramFiles", "Notepad++\\notepad++.exe"),
                                InFolder("ProgramFiles(x86)", "Notepad++\\notepad++.exe"),
                                InFolder("LOCALAPPDATA", "Programs\\Microsoft VS Code\\Code.exe"),
                                InFolder("ProgramFiles", "Microsoft VS Code\\Code.exe")});
    if (editor.empty()) {
        wchar_t windows[MAX_PATH];
        const UINT length = GetWindowsDirectoryW(windows, MAX_PATH);
        if (length > 0 && length < MAX_PATH)
            editor = FirstExisting({Utf8FromWide(windows) + "\\notepad.exe",
                                    Utf8FromWide(windows) + "\\system32\\notepad.exe"});
    }
    return editor;
}

} // namespace

FirstTools FindFirstTools(const std::string& programDir)
{
    // The portable folder and the installed one hold the compiler and the
    // documents as tools/durvan.sh lays them out.
    FirstTools found;
    found.compiler = FirstExisting({programDir + "fpc\\bin\\x86_64-win64\\fpc.exe"});
    found.libraryDoc = FirstExisting({programDir + "docs\\rtl\\index.html"});
    found.languageDoc = FirstExisting({programDir + "docs\\ref\\ref.html"});
    found.compilerDoc = FirstExisting({programDir + "docs\\user\\user.html"});
    found.helpReader = AssociatedProgram(L".html");
    if (found.helpReader.empty())
        found.helpReader = AssociatedProgram(L"http");
    found.editor = Editor();
    return found;
}

} // namespace platform
