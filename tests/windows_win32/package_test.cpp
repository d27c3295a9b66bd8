// Durvan.exe as a school gets it, started where package_test.sh put it: from
// Program Files after the installer ran, or from the unpacked portable zip.
// DURVAN_UNDER_TEST names that Durvan.exe. The compiler and documents are the
// bundled ones, found by the first start.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "durvan_session.h"
#include "html_viewer.h"
#include "windows/win32/command_ids.h"

namespace id = command_id;

namespace {

const std::string RunQuestion = "Kompilacja zakończona sukcesem! Uruchomić program?";

// Says hello in its console and leaves a file of it in its working folder.
const std::string Greeting = "program Witaj;\r\n"
                             "var f: Text;\r\n"
                             "begin\r\n"
                             "  Assign(f, 'wynik.txt');\r\n"
                             "  Rewrite(f);\r\n"
                             "  WriteLn(f, 'Dzień dobry');\r\n"
                             "  Close(f);\r\n"
                             "  WriteLn('Dzień dobry z konsoli');\r\n"
                             "end.\r\n";

std::wstring UnderTest()
{
    wchar_t path[MAX_PATH * 2];
    const DWORD length = GetEnvironmentVariableW(L"DURVAN_UNDER_TEST", path, MAX_PATH * 2);
    if (length == 0 || length >= MAX_PATH * 2)
        throw std::runtime_error("DURVAN_UNDER_TEST names no Durvan.exe");
    return std::wstring(path, length);
}

// "Start" makes the file through its dialog; the user's editor writes the program.
void NewProgram(const DurvanSession& durvan, const std::wstring& name)
{
    durvan.Press(id::MainId("NoweZadanie"));
    HWND dialog = durvan.WaitForDialog(L"Utwórz nowy plik");
    ASSERT_TRUE(dialog);
    durvan.ChooseFile(dialog, durvan.WorkDir() + name);
    // Written whole and made the current source before the editor's turn.
    const std::string skeleton = "end.\r\n";
    ASSERT_TRUE(WaitUntil([&] {
        const std::string made = ReadFile(durvan.WorkDir() + name);
        return made.size() >= skeleton.size() && made.compare(made.size() - skeleton.size(), skeleton.size(), skeleton) == 0 &&
               durvan.PanelText(0) == "Plik: " + Utf8(name);
    }));
    WriteFile(durvan.WorkDir() + name, Greeting);
}

// The text of a console's first rows, read by attaching to it.
std::wstring ConsoleText(DWORD processId, HANDLE* input)
{
    FreeConsole();
    if (!AttachConsole(processId))
        return {};
    HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(output, &info);
    std::wstring screen(static_cast<std::size_t>(info.dwSize.X) * 8, L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(output, screen.data(), static_cast<DWORD>(screen.size()), COORD{0, 0}, &read);
    CloseHandle(output);
    *input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
    return screen;
}

// Installed in Program Files, which package_test.sh made unwritable: the
// whole lesson with the bundled compiler and documents, and the save going to
// the user's own file without a box.
TEST(InstalledDurvan, ALessonWithTheBundledCompilerAndDocumentsAndASaveToTheUsersFile)
{
    TempFolder tools;
    StandIn reader(tools.Path(), L"reader");
    const RegisteredHtmlViewer viewer(reader.Path());
    DurvanSession durvan(DurvanSession::Installed{UnderTest()});
    const std::string installed = Utf8(durvan.ProgramFolder());

    NewProgram(durvan, L"Witaj.pas");
    durvan.Press(id::MainId("BtnKompiluj"));
    const std::optional<Box> question = durvan.WaitForBox(60000);
    ASSERT_TRUE(question);
    ASSERT_EQ(question->text, RunQuestion);
    durvan.Answer(*question, IDYES);
    ASSERT_TRUE(WaitUntil([&] { return Exists(durvan.WorkDir() + L"wynik.txt"); }, 20000));
    EXPECT_EQ(ReadFile(durvan.WorkDir() + L"wynik.txt"), "Dzień dobry\r\n");
    std::vector<DWORD> wrappers;
    ASSERT_TRUE(WaitUntil([&] { return !(wrappers = durvan.ChildProcesses()).empty(); }));
    HANDLE input = INVALID_HANDLE_VALUE;
    std::wstring screen;
    const bool shown = WaitUntil([&] {
        if (input != INVALID_HANDLE_VALUE)
            CloseHandle(input);
        screen = ConsoleText(wrappers[0], &input);
        return screen.find(L"Program zakończył działanie z kodem 0.") != std::wstring::npos;
    });
    EXPECT_TRUE(shown) << Utf8(screen);
    EXPECT_NE(screen.find(L"Dzień dobry z konsoli"), std::wstring::npos) << Utf8(screen);
    PressConsoleKey(input, L'\r', VK_RETURN);
    CloseHandle(input);
    FreeConsole();

    durvan.Press(id::MainId("Pomoc1"));
    const std::optional<StandIn::Record> record = reader.WaitForRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->arguments, std::vector<std::string>{installed + "docs\\rtl\\index.html"});

    durvan.Press(id::MainId("ZapiszKonfiguracje"));
    ASSERT_TRUE(WaitUntil([&] { return Exists(durvan.UserConfigFile()); }));
    EXPECT_FALSE(durvan.WaitForBox(1000));
    EXPECT_FALSE(Exists(durvan.ProgramFolder() + L"Durvan.par"));
    const std::string saved = ReadFile(durvan.UserConfigFile());
    EXPECT_NE(saved.find("\r\n" + installed + "fpc\\bin\\x86_64-win64\\fpc.exe\r\n" + installed +
                         "docs\\rtl\\index.html\r\n" + installed + "docs\\ref\\ref.html\r\n" + installed +
                         "docs\\user\\user.html\r\n" + Utf8(reader.Path()) + "\r\n"),
              std::string::npos)
        << saved;
}

// Unpacked from the zip into a folder with blanks and Polish letters.
TEST(PortableDurvan, CompilesWithTheBundledCompilerWhereverItIsUnpacked)
{
    DurvanSession durvan(DurvanSession::Installed{UnderTest()});
    NewProgram(durvan, L"Zadanie.pas");
    durvan.Press(id::MainId("BtnKompiluj"));
    const std::optional<Box> question = durvan.WaitForBox(60000);
    ASSERT_TRUE(question);
    EXPECT_EQ(question->text, RunQuestion);
    durvan.Answer(*question, IDNO);
    EXPECT_TRUE(Exists(durvan.WorkDir() + L"Zadanie.exe"));
    // Nothing is written until the user saves.
    EXPECT_FALSE(Exists(durvan.ProgramFolder() + L"Durvan.par"));
    EXPECT_FALSE(Exists(durvan.UserConfigFile()));
}

} // namespace
