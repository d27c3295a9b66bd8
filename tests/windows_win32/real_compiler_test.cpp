// Durvan.exe with the real Free Pascal for Windows under Wine: the boxes of
// real compiles, the program run in its console, and the names the compiler
// writes in the system's ANSI code page. PolishWindows runs in a Wine whose
// ANSI code page is Windows-1250, the rest in one of Windows-1252.
#include <gtest/gtest.h>

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

#include "durvan_session.h"
#include "platform/code_page.h"
#include "windows/win32/command_ids.h"

namespace id = command_id;

namespace {

const std::string RunQuestion = "Kompilacja zakończona sukcesem! Uruchomić program?";
const std::string ErrorCaption = " Błąd kompilacji!";

// Stays until a file "stop" appears beside it, after saying it has started.
const std::string WaitingProgram = "program Start;\r\n"
                                   "uses sysutils;\r\n"
                                   "begin\r\n"
                                   "  FileClose(FileCreate('running'));\r\n"
                                   "  while not FileExists('stop') do Sleep(50);\r\n"
                                   "end.\r\n";

std::wstring WindowsCompiler() { return HostPath(DURVAN_WINDOWS_FPC) + L"\\bin\\x86_64-win64\\fpc.exe"; }

std::vector<std::string> LinesOf(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string::npos)
            end = text.size();
        std::string line = text.substr(start, end - start);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
        start = end + 1;
    }
    return lines;
}

// The box that the compiler's own log calls for: its first error line up to
// the first fatal line, else that one, worded as the box words it; the run
// question when there is neither. Durvan gives the compiler Polish messages,
// whose level words are UTF-8.
std::string BoxOfTheLog(const std::string& log)
{
    const std::vector<std::string> errorWords{"Error: ", "B\xC5\x82\xC4\x85" "d: "};
    const std::vector<std::string> fatalWords{"Fatal: ", "B\xC5\x82\xC4\x85" "d krytyczny: "};
    auto find = [](const std::string& line, const std::vector<std::string>& words) {
        for (const std::string& word : words)
            if (const std::size_t at = line.find(word); at != std::string::npos)
                return std::make_pair(at, word.size());
        return std::make_pair(std::string::npos, std::size_t(0));
    };
    std::string first;
    std::pair<std::size_t, std::size_t> kind{std::string::npos, 0};
    for (std::string line : LinesOf(log)) {
        // -vv puts the message's verbosity level before it: "10000002:".
        if (line.size() > 9 && line[8] == ':' && line.find_first_not_of("0123456789abcdefABCDEF") == 8)
            line.erase(0, 9);
        const auto error = find(line, errorWords);
        const auto fatal = find(line, fatalWords);
        if (error.first != std::string::npos && first.empty()) {
            first = line;
            kind = error;
        }
        if (fatal.first != std::string::npos) {
            if (first.empty()) {
                first = line;
                kind = fatal;
            }
            break;
        }
    }
    if (first.empty())
        return RunQuestion;
    const std::size_t at = kind.first;
    // What follows the word's colon, its blank included.
    const std::string message = first.substr(at + kind.second - 1);
    const std::size_t open = first.rfind('(', at);
    if (at < 2 || open == std::string::npos || first.compare(at - 2, 2, ") ") != 0)
        return "Komunikat kompilatora: " + message.substr(1);
    std::string place = first.substr(open + 1, at - 2 - open - 1);
    const std::size_t comma = place.find(',');
    place = comma == std::string::npos ? "wiersz:" + place
                                       : "wiersz:" + place.substr(0, comma) + ",kolumna:" + place.substr(comma + 1);
    return "Błąd(" + place + ") Komunikat: " + message;
}

// The console Durvan's wrapper runs the program in: what its first rows show,
// and Enter typed into it.
class WrapperConsole {
public:
    explicit WrapperConsole(DWORD process) : process_(process) {}

    // Attached anew at each look: the wrapper makes its console after it starts.
    bool WaitForText(const std::wstring& text, std::wstring& screen) const
    {
        return WaitUntil([&] {
            FreeConsole();
            if (!AttachConsole(process_))
                return false;
            HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                        nullptr, OPEN_EXISTING, 0, nullptr);
            CONSOLE_SCREEN_BUFFER_INFO info{};
            GetConsoleScreenBufferInfo(output, &info);
            screen.assign(static_cast<std::size_t>(info.dwSize.X) * 5, L' ');
            DWORD read = 0;
            ReadConsoleOutputCharacterW(output, screen.data(), static_cast<DWORD>(screen.size()), COORD{0, 0}, &read);
            CloseHandle(output);
            FreeConsole();
            return screen.find(text) != std::wstring::npos;
        }, 20000);
    }

    bool PressEnterAndWaitForTheEnd() const
    {
        FreeConsole();
        if (!AttachConsole(process_))
            return false;
        HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                   nullptr, OPEN_EXISTING, 0, nullptr);
        PressConsoleKey(input, L'\r', VK_RETURN);
        CloseHandle(input);
        FreeConsole();
        HANDLE wrapper = OpenProcess(SYNCHRONIZE, FALSE, process_);
        if (!wrapper)
            return true;
        const bool ended = WaitForSingleObject(wrapper, 10000) == WAIT_OBJECT_0;
        CloseHandle(wrapper);
        return ended;
    }

private:
    DWORD process_;
};

// A Durvan whose compiler is the Windows Free Pascal; the editor and the help
// reader are stand-ins that are never started here.
class RealCompiler : public ::testing::Test {
protected:
    RealCompiler()
        : editor(tools.Path(), L"editor"), reader(tools.Path(), L"reader"),
          durvan({editor.Path(), WindowsCompiler(), tools.Path() + L"rtl.pdf", tools.Path() + L"ref.pdf",
                  tools.Path() + L"user.pdf", reader.Path()})
    {
    }

    // Makes the file of the working folder Durvan's source, as "Czytaj" does.
    void Open(const std::wstring& name, const std::string& source)
    {
        WriteFile(durvan.WorkDir() + name, source);
        durvan.Press(id::MainId("OtworzZadanie"));
        HWND dialog = durvan.WaitForDialog(L"Czytaj plik programu");
        ASSERT_TRUE(dialog);
        durvan.ChooseFile(dialog, durvan.WorkDir() + name);
        EXPECT_EQ(durvan.ExpectBox(IDNO).text, "Uruchomić edytor tekstu?");
    }

    std::optional<Box> Compile()
    {
        durvan.Press(id::MainId("BtnKompiluj"));
        return durvan.WaitForBox(30000);
    }

    // Compiles the program, says yes to the question and waits for it to run.
    std::optional<WrapperConsole> CompileAndStartTheWaitingProgram()
    {
        const std::optional<Box> box = Compile();
        if (!box || box->text != RunQuestion) {
            ADD_FAILURE() << "no run question: " << (box ? box->text : "no box");
            return std::nullopt;
        }
        durvan.Answer(*box, IDYES);
        if (!WaitUntil([&] { return Exists(durvan.WorkDir() + L"running"); }, 20000)) {
            ADD_FAILURE() << "the program did not start";
            return std::nullopt;
        }
        std::vector<DWORD> wrappers;
        if (!WaitUntil([&] { return !(wrappers = durvan.ChildProcesses()).empty(); }))
            return std::nullopt;
        return WrapperConsole(wrappers[0]);
    }

    void StopTheWaitingProgram(const WrapperConsole& console)
    {
        WriteFile(durvan.WorkDir() + L"stop", "");
        std::wstring screen;
        EXPECT_TRUE(console.WaitForText(L"kodem 0.", screen)) << Utf8(screen);
        EXPECT_TRUE(console.PressEnterAndWaitForTheEnd());
    }

    std::string Log() const { return ReadFile(durvan.WorkDir() + L"fpcdebug.txt"); }

    TempFolder tools;
    StandIn editor, reader;
    DurvanSession durvan;
};

// The programs the Linux end-to-end tests compile; where the box's text is
// given it must be that, and every box is the first error of the log.
TEST_F(RealCompiler, EachBoxIsTheFirstErrorOfTheCompilersOwnLog)
{
    struct Case {
        const char* name;
        std::string source, text;
    };
    const std::vector<Case> cases{
        {"the skeleton of a new file", "program Start;\r\nvar  : ;\r\nbegin\r\n\r\nend.\r\n",
         "Błąd(wiersz:2,kolumna:6) Komunikat:  Błąd składni, oczekiwano identifier ale napotkano :"},
        {"an undeclared identifier: the Error line, not the summary after it",
         "program Start;\r\nbegin\r\n  x := 1;\r\nend.\r\n",
         "Błąd(wiersz:3,kolumna:3) Komunikat:  Nie odnaleziono identyfikatora x"},
        {"a message with a row only", "program Start;\r\nbegin\r\n  writeln(1);\r\n",
         "Błąd(wiersz:4) Komunikat:  Nieoczekiwany koniec pliku"},
        {"a missing unit", "program Start;\r\nuses nieistniejacy;\r\nbegin\r\nend.\r\n",
         "Błąd(wiersz:2,kolumna:6) Komunikat:  Can't find unit nieistniejacy used by Start"},
        {"warnings only", "program Start;\r\nvar a: integer;\r\nbegin\r\n  writeln(a);\r\nend.\r\n", RunQuestion},
        {"a good program", "program Start;\r\nbegin\r\n  writeln('Witaj');\r\nend.\r\n", RunQuestion},
        {"a good program set right after its error", "program Start;\r\nvar  a: integer;\r\nbegin\r\n  a := 1;\r\nend.\r\n",
         RunQuestion},
        {"Polish letters and a tab before the error",
         "program Start;\r\nvar x: integer;\r\n\tbegin writeln('\xC5\xBC\xC3\xB3'); y := 1 end.\r\n",
         "Błąd(wiersz:3,kolumna:25) Komunikat:  Nie odnaleziono identyfikatora y"},
        {"messages of every kind", "program Start;\r\nvar a: integer;\r\n    s: string;\r\nbegin\r\n  writeln(a);\r\n"
                                   "  s := 1;\r\nend.\r\n",
         ""},
        {"the program that waits", WaitingProgram, RunQuestion},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteFile(durvan.WorkDir() + L"Start.pas", c.source);
        const std::optional<Box> box = Compile();
        ASSERT_TRUE(box);
        if (!c.text.empty())
            EXPECT_EQ(box->text, c.text);
        const std::string log = Log();
        EXPECT_EQ(log.rfind("FPC bug report file", 0), 0u) << log.substr(0, 200);
        EXPECT_EQ(box->text, BoxOfTheLog(log));
        EXPECT_EQ(box->caption, box->text == RunQuestion ? " Kompilacja i uruchomienie programu" : ErrorCaption);
        durvan.Answer(*box, GetDlgItem(box->window, IDNO) ? IDNO : IDOK);
        ASSERT_TRUE(WaitUntil([&] { return !durvan.CurrentBox(); }));
    }
}

TEST_F(RealCompiler, YesRunsTheProgramInItsConsoleWithItsPolishOutput)
{
    WriteFile(durvan.WorkDir() + L"Start.pas",
              "program Start;\r\nbegin\r\n  writeln('Zażółć gęślą jaźń');\r\nend.\r\n");
    const std::optional<Box> box = Compile();
    ASSERT_TRUE(box);
    ASSERT_EQ(box->text, RunQuestion);
    durvan.Answer(*box, IDYES);
    std::vector<DWORD> wrappers;
    ASSERT_TRUE(WaitUntil([&] { return !(wrappers = durvan.ChildProcesses()).empty(); }));
    const WrapperConsole console(wrappers[0]);
    std::wstring screen;
    EXPECT_TRUE(console.WaitForText(L"Zażółć gęślą jaźń", screen)) << Utf8(screen);
    EXPECT_TRUE(console.WaitForText(L"Program zakończył działanie z kodem 0. Naciśnij Enter, aby zamknąć okno.", screen))
        << Utf8(screen);
    EXPECT_TRUE(console.PressEnterAndWaitForTheEnd()) << "Enter did not close the console";
}

// The program that runs holds its .exe open: the compiler says so, in its words.
TEST_F(RealCompiler, ACompileWhileTheProgramRunsShowsTheCompilersOwnWords)
{
    WriteFile(durvan.WorkDir() + L"Start.pas", WaitingProgram);
    const std::optional<WrapperConsole> console = CompileAndStartTheWaitingProgram();
    ASSERT_TRUE(console);
    const std::optional<Box> box = Compile();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Błąd(wiersz:6,kolumna:1) Komunikat:  Can't create object file: Start.exe (error code: 5)");
    EXPECT_EQ(box->text, BoxOfTheLog(Log()));
    durvan.Answer(*box, IDOK);
    StopTheWaitingProgram(*console);
}

// A Western Windows cannot hand the compiler a Polish name: Durvan says so
// itself instead of the compiler's "Cannot open file" with the name mangled.
TEST_F(RealCompiler, ASourceNameOutsideTheAnsiCodePageIsRefusedBeforeTheCompile)
{
    ASSERT_EQ(platform::AnsiCodePage(), 1252u) << "a Western Windows";
    Open(L"Zadanie ąę.pas", "program Zadanie;\r\nbegin\r\nend.\r\n");
    const std::optional<Box> box = Compile();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Nie można skompilować pliku Zadanie ąę.pas: kompilator nie otworzy pliku, w którego "
                         "nazwie są litery spoza strony kodowej systemu Windows. Zapisz plik pod nazwą bez tych liter "
                         "(np. bez polskich znaków) albo ustaw polski jako język programów nieobsługujących Unicode.");
    EXPECT_EQ(box->caption, ErrorCaption);
    EXPECT_FALSE(Exists(durvan.WorkDir() + L"fpcdebug.txt")) << "the compiler was started";
    durvan.Answer(*box, IDOK);
    // A name the code page holds compiles.
    Open(L"Zadanie ó.pas", "program Zadanie;\r\nbegin\r\nend.\r\n");
    const std::optional<Box> compiled = Compile();
    ASSERT_TRUE(compiled);
    EXPECT_EQ(compiled->text, RunQuestion);
}

using PolishWindows = RealCompiler;

// The compiler writes "Zadanie ąę.exe" in Windows-1250 and the Polish level
// word "Błąd:" of Durvan's message file in UTF-8, on one line: the box, the
// report and its message lines show both right.
TEST_F(PolishWindows, APolishSourceNameIsRightInTheBoxTheReportAndItsMessageLines)
{
    ASSERT_EQ(platform::AnsiCodePage(), 1250u) << "a Polish Windows";
    Open(L"Zadanie ąę.pas", WaitingProgram);
    const std::optional<WrapperConsole> console = CompileAndStartTheWaitingProgram();
    ASSERT_TRUE(console);
    const std::optional<Box> box = Compile();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text,
              "Błąd(wiersz:6,kolumna:1) Komunikat:  Can't create object file: Zadanie ąę.exe (error code: 5)");
    durvan.Answer(*box, IDOK);

    durvan.Press(id::MainId("RaportKompilacji"));
    HWND report = durvan.WaitForWindow(window_class::Raport);
    ASSERT_TRUE(report);
    HWND memo = GetDlgItem(report, id::RaportMemo1);
    const std::string error =
        "10000002:Zadanie ąę.pas(6,1) Błąd: Can't create object file: Zadanie ąę.exe (error code: 5)";
    EXPECT_TRUE(WaitUntil([&] { return TextOf(memo).find(error) != std::string::npos; })) << TextOf(memo).size();
    durvan.Press(memo, id::MessagesOnly);
    EXPECT_TRUE(WaitUntil([&] {
        const std::string shown = TextOf(memo);
        return shown.find(error) != std::string::npos && shown.size() < 2000;
    })) << TextOf(memo);
    durvan.Press(report, id::ZamknijRaport);
    StopTheWaitingProgram(*console);
}

// A line with the compiler's Polish message text (UTF-8) and a Polish name (the
// code page) reads right in the box and in the report.
TEST_F(PolishWindows, ThePolishMessagesReadRightBesideAPolishName)
{
    ASSERT_EQ(platform::AnsiCodePage(), 1250u) << "a Polish Windows";
    Open(L"Zadanie ąę.pas", "program Zadanie;\r\nbegin\r\n  writeln(1)\r\n");
    const std::optional<Box> box = Compile();
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text, "Błąd(wiersz:4) Komunikat:  Błąd składni, oczekiwano ; ale napotkano end of file");
    durvan.Answer(*box, IDOK);
    durvan.Press(id::MainId("RaportKompilacji"));
    HWND report = durvan.WaitForWindow(window_class::Raport);
    ASSERT_TRUE(report);
    HWND memo = GetDlgItem(report, id::RaportMemo1);
    const std::string fatal =
        "10000001:Zadanie ąę.pas(4) Błąd krytyczny: Błąd składni, oczekiwano ; ale napotkano end of file";
    EXPECT_TRUE(WaitUntil([&] { return TextOf(memo).find(fatal) != std::string::npos; })) << TextOf(memo);
    durvan.Press(report, id::ZamknijRaport);
}

TEST_F(PolishWindows, APolishSourceNameCompilesAndItsProgramRuns)
{
    ASSERT_EQ(platform::AnsiCodePage(), 1250u) << "a Polish Windows";
    Open(L"Zażółć.pas", "program Zazolc;\r\nbegin\r\n  writeln('Dzień dobry');\r\nend.\r\n");
    const std::optional<Box> box = Compile();
    ASSERT_TRUE(box);
    ASSERT_EQ(box->text, RunQuestion);
    durvan.Answer(*box, IDYES);
    std::vector<DWORD> wrappers;
    ASSERT_TRUE(WaitUntil([&] { return !(wrappers = durvan.ChildProcesses()).empty(); }));
    const WrapperConsole console(wrappers[0]);
    std::wstring screen;
    EXPECT_TRUE(console.WaitForText(L"Dzień dobry", screen)) << Utf8(screen);
    EXPECT_TRUE(console.PressEnterAndWaitForTheEnd());
    EXPECT_TRUE(Exists(durvan.WorkDir() + L"Zażółć.exe"));
}

} // namespace
