#pragma once

#include <windows.h>

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "platform/win32/wide_text.h"
#include "support/stand_in_plan.h"

// Drives one Durvan.exe from outside, as a user would: started in a fresh
// program folder (with its Durvan.par) and a fresh profile folder, its windows
// found by class, its menu items and buttons pressed by their command ids, its
// boxes and dialogs read and answered.

template <typename Condition>
bool WaitUntil(Condition condition, int timeoutMs = 10000)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!condition()) {
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

inline std::string Utf8(const std::wstring& text) { return platform::Utf8FromWide(text); }
inline std::wstring Wide(const std::string& text) { return platform::WideFromUtf8(text); }
// The text of a window of any process, UTF-8.
std::string TextOf(HWND window);
std::wstring ClassOf(HWND window);
// The process's top-level windows that are shown, or those that are hidden.
std::vector<HWND> TopLevelWindows(DWORD processId, bool shown = true);
void WriteFile(const std::wstring& path, const std::string& bytes);
std::string ReadFile(const std::wstring& path);
bool Exists(const std::wstring& path);
// A box is hidden when answered and kept for the next one.
bool IsGone(HWND box);
// A key pressed and let go in the console whose input this is.
void PressConsoleKey(HANDLE input, wchar_t key, WORD virtualKey);
// The build's files, named by their host paths; Wine's drive Z: is the host's root.
std::wstring HostPath(const char* path);
// A fixture of tests/fixtures as a Windows path.
std::wstring Fixture(const std::string& relative);

// An environment variable of this process set for one scope, then restored.
class ScopedEnvironment {
public:
    ScopedEnvironment(const wchar_t* name, const std::wstring& value);
    ~ScopedEnvironment();
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    std::wstring name_;
    std::optional<std::wstring> previous_;
};

// A folder of its own under the temporary folder, removed at the end.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    // Ends with a backslash.
    const std::wstring& Path() const { return path_; }

private:
    std::wstring path_;
};

// A stand-in for an outside program: a copy of the stand-in tool under the
// program's name with ".exe", recording its folder and arguments, then
// taking its steps (support/stand_in_plan.h).
class StandIn {
public:
    StandIn(const std::wstring& folder, const std::wstring& name);
    // One that another stand-in left there (a compiled program), not copied again.
    static StandIn MadeBy(const std::wstring& folder, const std::wstring& name);
    const std::wstring& Path() const { return path_; }
    void Behave(const std::vector<ToolStep>& steps) const;
    using Record = ToolRecord;
    // Waits for the program to have run; nothing when it did not.
    std::optional<Record> WaitForRecord(int timeoutMs = 10000) const;
    bool Ran() const;
    bool Recorded() const;
    // Forgets the last run, so that the next one is waited for.
    void ForgetRun() const;

private:
    StandIn() = default;

    std::wstring path_;
};

struct Box {
    HWND window = nullptr;
    std::string caption;
    std::string text;
};

class DurvanSession {
public:
    // The six lines of Durvan.par: editor, compiler, the three documents, help reader.
    explicit DurvanSession(const std::vector<std::wstring>& configuration = {});
    // A program folder without Durvan.par, filled by prepare before the start.
    explicit DurvanSession(const std::function<void(const std::wstring& programFolder)>& prepare);
    // A Durvan.exe where it was installed or unpacked, with a fresh profile.
    struct Installed {
        std::wstring program;
    };
    explicit DurvanSession(const Installed& installed);
    ~DurvanSession();
    DurvanSession(const DurvanSession&) = delete;
    DurvanSession& operator=(const DurvanSession&) = delete;

    const std::wstring& ProgramFolder() const
    {
        return installedFolder_.empty() ? programFolder_.Path() : installedFolder_;
    }
    // USERPROFILE\Programy_PAS\ as Durvan makes it.
    std::wstring WorkDir() const { return profile_.Path() + L"Programy_PAS\\"; }
    // The profile's APPDATA, without a final backslash, and the user's own Durvan.par in it.
    std::wstring AppData() const { return profile_.Path() + L"AppData\\Roaming"; }
    std::wstring UserConfigFile() const { return AppData() + L"\\Durvan\\Durvan.par"; }
    const std::wstring& Scratch() const { return scratch_.Path(); }

    HWND Main() const { return main_; }
    DWORD ProcessId() const { return started_.dwProcessId; }
    // Posts the command, as a click on the menu item or button does.
    void Press(int commandId) const { Press(main_, commandId); }
    void Press(HWND window, int commandId) const;

    // A visible top-level window of this Durvan of the class (and caption when given).
    HWND FindWindowOf(const wchar_t* className, const std::wstring& caption = {}) const;
    HWND WaitForWindow(const wchar_t* className, const std::wstring& caption = {}, int timeoutMs = 10000) const;
    // A message box: its caption and text.
    std::optional<Box> WaitForBox(int timeoutMs = 10000) const;
    std::optional<Box> CurrentBox() const;
    void Answer(const Box& box, int button) const;
    // A box that has to come: its text and caption, answered with the button.
    Box ExpectBox(int button = IDOK) const;
    // A common dialog (file, font) with that title; any of them without one.
    HWND WaitForDialog(const std::wstring& title, int timeoutMs = 10000) const;
    // Types the name into a file dialog and confirms it.
    void ChooseFile(HWND dialog, const std::wstring& path) const;
    void Cancel(HWND dialog) const;
    // The entries of a file dialog's file-type list.
    std::vector<std::string> FilterEntries(HWND dialog) const;
    // The text of a status-bar panel (0 to 2) of the main window.
    std::string PanelText(int panel) const;
    // The hints of the main window's tooltips, by the control each belongs to.
    std::vector<std::pair<HWND, std::string>> ToolTips() const;
    // The tip of a status-bar panel; empty when it has none.
    std::string PanelTip(int panel) const;
    // Durvan's processes started by this one (the console wrapper).
    std::vector<DWORD> ChildProcesses() const;
    // The processes this one started that run the program named (any letter case).
    std::vector<DWORD> ChildProcessesNamed(const std::wstring& name) const;

    bool WaitForExit(int timeoutMs, DWORD* exitCode = nullptr) const;

private:
    // A tool of one of the main window's tooltips: a control (id is its
    // window) or a part of a window such as a status-bar panel.
    struct Tool {
        HWND window;
        UINT_PTR id;
        bool isWindow;
        std::string text;
    };
    std::vector<Tool> AllTools() const;
    void WriteConfiguration(const std::vector<std::wstring>& lines) const;
    void Start(const std::wstring& program);

    TempFolder programFolder_;
    std::wstring installedFolder_;
    TempFolder profile_;
    TempFolder scratch_;
    PROCESS_INFORMATION started_{};
    HWND main_ = nullptr;
};

// The file-dialog controls, as the common dialogs number them.
inline constexpr int FileNameCombo = 0x47C; // cmb13
inline constexpr int FileNameEdit = 0x480;  // edt1
inline constexpr int FileTypeCombo = 0x470; // cmb1
inline constexpr int BoxTextId = 0xFFFF;
