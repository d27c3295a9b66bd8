// Durvan.exe driven from outside under Wine: its windows found by class, its
// commands pressed by id, its boxes and dialogs read and answered.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "durvan_session.h"
#include "html_viewer.h"
#include "main_menu/main_menu.h"
#include "windows/win32/command_ids.h"

namespace id = command_id;

namespace {

// Both parts come from the log line "Start.pas(2,6) Fatal: Syntax error, ..." that
// fpc_skeleton_whole.txt holds: 2 turns up as wiersz, 6 as kolumna. The box text is compared
// whole, so the two blanks after "Komunikat:" count as well.
const std::string SkeletonError =
    "Błąd(wiersz:2,kolumna:6) Komunikat:  Syntax error, \"identifier\" expected but \":\" found";
const std::string RunQuestion = "Kompilacja zakończona sukcesem! Uruchomić program?";
// The leading blank belongs to the caption and is compared with it.
const std::string RunCaption = " Kompilacja i uruchomienie programu";

// Gives an empty string both when the clipboard cannot be opened, as while another program holds
// it, and when it holds no text. For that reason the tests mostly poll this through WaitUntil
// rather than read it once.
std::string ClipboardText()
{
    std::string text;
    if (OpenClipboard(nullptr)) {
        if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
            // The handle stays the clipboard's property, so it is only locked and never freed
            // here, and the text is converted into a string of our own before CloseClipboard.
            text = Utf8(static_cast<const wchar_t*>(GlobalLock(data)));
            GlobalUnlock(data);
        }
        CloseClipboard();
    }
    return text;
}

// Puts a known text on the clipboard. Failures are silent: the text is then simply not there, and
// the comparison that follows in the test tells.
void SetClipboardText(const std::wstring& text)
{
    // CF_UNICODETEXT data must end in a null character, hence the one more: "znacznik" has 8
    // characters and takes 9 * 2 = 18 bytes.
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    // The clipboard takes only memory allocated as moveable, which is why it has to be locked for
    // the copy and unlocked before it is handed over.
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory)
        return;
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    if (OpenClipboard(nullptr)) {
        EmptyClipboard();
        // Once SetClipboardData succeeds the system owns the memory. Clearing the pointer keeps
        // the GlobalFree below for the cases where the clipboard did not open or did not take the
        // data.
        if (SetClipboardData(CF_UNICODETEXT, memory))
            memory = nullptr;
        CloseClipboard();
    }
    if (memory)
        GlobalFree(memory);
}

// Keys typed as the keyboard types them, to the window in front; the first is held down through the rest.
void TypeKeys(std::initializer_list<WORD> keys)
{
    // All events are gathered first and handed over in one SendInput call, so that no other input
    // can slip in between the press of the held key and its release.
    std::vector<INPUT> inputs;
    auto add = [&](WORD key, DWORD flags) {
        INPUT input{};
        input.type = INPUT_KEYBOARD;
        input.ki.wVk = key;
        input.ki.dwFlags = flags;
        inputs.push_back(input);
    };
    // The list must not be empty, as its first key is read without a check. {VK_CONTROL, 'C'}
    // becomes four events: Ctrl down, C down, C up, Ctrl up. A single key such as {VK_F9} becomes
    // just down and up.
    const WORD held = *keys.begin();
    add(held, 0);
    for (auto key = keys.begin() + 1; key != keys.end(); ++key) {
        add(*key, 0);
        add(*key, KEYEVENTF_KEYUP);
    }
    add(held, KEYEVENTF_KEYUP);
    SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

// The dialogs of the process that are not shown.
std::vector<HWND> HiddenDialogsOf(DWORD processId)
{
    std::vector<HWND> dialogs;
    // #32770 is the window class the system gives to every dialog, so the program's own windows,
    // which have classes of their own, are passed over.
    for (HWND window : TopLevelWindows(processId, false))
        if (ClassOf(window) == L"#32770")
            dialogs.push_back(window);
    return dialogs;
}

// The first row in sight, as a text box answers it.
LRESULT FirstVisibleRow(HWND window) { return SendMessageW(window, EM_GETFIRSTVISIBLELINE, 0, 0); }

std::string WithoutTrailingBackslash(const std::wstring& folder)
{
    std::string path = Utf8(folder);
    if (!path.empty() && path.back() == '\\')
        path.pop_back();
    return path;
}

// The first rows of the console the process is attached to; empty when it has none.
std::wstring ConsoleText(DWORD process)
{
    // The rows come back as one string without line breaks, each filled up with blanks to the
    // width of the console. A search therefore finds a text wherever it lies in those rows, even
    // across the end of one.
    std::wstring screen;
    // A process can be attached to one console at a time, and AttachConsole fails while it still
    // has another. The test process gives up its own here and does not get it back.
    FreeConsole();
    if (!AttachConsole(process))
        return screen;
    // CONOUT$ names the screen buffer of the console attached just now, whatever the standard
    // output of the test process is redirected to.
    HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    CONSOLE_SCREEN_BUFFER_INFO info{};
    GetConsoleScreenBufferInfo(output, &info);
    // Ten rows are read: a console 80 columns wide gives 800 characters. What a test looks for has
    // to be written near the top of the console.
    screen.assign(static_cast<std::size_t>(info.dwSize.X) * 10, L' ');
    DWORD read = 0;
    ReadConsoleOutputCharacterW(output, screen.data(), static_cast<DWORD>(screen.size()), COORD{0, 0}, &read);
    // Only the characters really read are kept. If the console could not be read the count stays 0
    // and the result is empty.
    screen.resize(read);
    CloseHandle(output);
    // Detached again, so that the next call can attach to another process.
    FreeConsole();
    return screen;
}

// A Durvan whose configuration names stand-ins for the editor, the compiler
// and the help reader, with a source Start.pas in its working folder.
class FrontEnd : public ::testing::Test {
protected:
    // The six paths go in the order Durvan.par keeps them: editor, compiler, descriptions of the
    // library, the language and the compiler, and last the reader. The three pdf files are only
    // named here and not made.
    FrontEnd()
        : editor(tools.Path(), L"editor"), compiler(tools.Path(), L"fpc"), reader(tools.Path(), L"reader"),
          durvan({editor.Path(), compiler.Path(), tools.Path() + L"rtl.pdf", tools.Path() + L"ref.pdf",
                  tools.Path() + L"user.pdf", reader.Path()})
    {
    }

    // Start.pas is the name Durvan begins with, so a test can compile without opening anything
    // first. The fixture does not write it by itself; a test that compiles calls this before. What
    // the compile yields is decided by PlanCompiler and not by this text.
    void WriteSource(const std::string& text = "program Start;\r\nbegin\r\nend.\r\n")
    {
        WriteFile(durvan.WorkDir() + L"Start.pas", text);
    }

    // The compiler writes the recorded log, takes the further steps and ends as fpc did.
    void PlanCompiler(const std::string& log, int exitCode, const std::vector<ToolStep>& more = {})
    {
        // The log is written first and the exit comes last, so the further steps run in between. A
        // sleep among them keeps the compiler going with its log already complete, and a step
        // placed after the exit would not be reached.
        std::vector<ToolStep> steps{stand_in::WriteFile("fpcdebug.txt", ReadFile(Fixture("logs/" + log)))};
        steps.insert(steps.end(), more.begin(), more.end());
        steps.push_back(stand_in::Exit(exitCode));
        compiler.Behave(steps);
    }
    // The program a compile of source leaves: a copy of the stand-in, made now.
    ToolStep MakesProgram(const std::string& source) const
    {
        return stand_in::WriteFile(source.substr(0, source.rfind('.')) + ".exe", ReadFile(compiler.Path()));
    }

    // With nothing selected the view's copy leaves the clipboard as it was:
    // a mark put there outlasts the copy and a command after it whose effect
    // shows (only the message lines, then every line again).
    bool CopyWithNothingSelectedCopiesNothing(HWND memo)
    {
        SetClipboardText(L"znacznik");
        // The text before is the yardstick for both waits below, so the report has to be loaded
        // before this is called, and the log needs at least one line that is no message. Otherwise
        // hiding the other lines would change nothing and the first wait would fail.
        const std::string shown = TextOf(memo);
        // The order matters. The commands go to the same window one after the other, so once the
        // effect of the second can be seen, the copy before it has been carried out and the
        // clipboard can be judged.
        durvan.Press(memo, id::CopyText);
        durvan.Press(memo, id::MessagesOnly);
        const bool handled = WaitUntil([&] { return TextOf(memo) != shown; });
        // The second press brings every line back, and the view is left as it was found.
        durvan.Press(memo, id::MessagesOnly);
        return handled && WaitUntil([&] { return TextOf(memo) == shown; }) && ClipboardText() == "znacznik";
    }

    TempFolder tools;
    StandIn editor, compiler, reader;
    DurvanSession durvan;
};

TEST_F(FrontEnd, MainWindowNamesTheSourceAndTheConfiguredTools)
{
    EXPECT_EQ(TextOf(durvan.Main()), "Durvan");
    EXPECT_EQ(durvan.PanelText(0), "Plik: Start.pas");
    EXPECT_EQ(durvan.PanelText(1), "Kompilator: fpc");
    EXPECT_EQ(durvan.PanelText(2), "Edytor: editor");
    // The working folder is made under the profile at start.
    EXPECT_TRUE(Exists(durvan.WorkDir()));
    // A single fixed border: the window cannot be resized or maximised.
    const LONG style = GetWindowLongW(durvan.Main(), GWL_STYLE);
    // Either style bit would let the user change the size: the thick frame by dragging, the box by
    // maximising.
    EXPECT_FALSE(style & WS_THICKFRAME);
    EXPECT_FALSE(style & WS_MAXIMIZEBOX);
    RECT frame;
    GetWindowRect(durvan.Main(), &frame);
    EXPECT_EQ(frame.left, 0);
    EXPECT_EQ(frame.top, 1);
    RECT client;
    GetClientRect(durvan.Main(), &client);
    // The design size at 96 dots per inch. The tests at 192 dots per inch expect exactly twice
    // these numbers.
    EXPECT_EQ(client.right, 552);
    EXPECT_EQ(client.bottom, 110);
    const std::vector<std::pair<HWND, std::string>> tips = durvan.ToolTips();
    // The picture buttons, left to right, each named by its hint (what a screen reader says).
    // Their ids follow the buttons' table.
    for (int index = 0; index < static_cast<int>(std::size(MainButtons)); ++index) {
        const std::string hint = MainButtons[index].hint;
        HWND button = GetDlgItem(durvan.Main(), id::FirstButton + index);
        ASSERT_TRUE(button) << hint;
        EXPECT_EQ(TextOf(button), hint);
        RECT place;
        GetWindowRect(button, &place);
        // The two points are the corners of the rectangle. Mapping from the screen to the main
        // window's client area makes the place comparable with the table, wherever the frame and
        // caption put the client area.
        MapWindowPoints(nullptr, durvan.Main(), reinterpret_cast<POINT*>(&place), 2);
        EXPECT_EQ(place.left, MainButtons[index].left) << hint;
        EXPECT_EQ(place.top, 8) << hint;
        EXPECT_EQ(place.right - place.left, 56) << hint;
        // Resting the mouse on it shows the hint.
        EXPECT_NE(std::find(tips.begin(), tips.end(), std::make_pair(button, hint)), tips.end()) << hint;
    }
    // The look-ups in the loop would not notice a tip too many; the count does.
    EXPECT_EQ(tips.size(), 8u);
}

TEST_F(FrontEnd, CompileShowsTheFirstErrorOrAsksToRun)
{
    // Each case pairs a recorded log and an exit code with the box that must follow. All run in
    // the same Durvan one after another, so a result left over from an earlier compile would show
    // as well.
    struct Case {
        const char* name;
        std::string log;
        int exitCode;
        std::string text, caption;
    };
    const std::vector<Case> cases{
        {"the skeleton's syntax error", "fpc_skeleton_whole.txt", 1, SkeletonError, " Błąd kompilacji!"},
        {"an undeclared identifier", "fpc_undeclared_identifier.txt", 1,
         "Błąd(wiersz:3,kolumna:3) Komunikat:  Identifier not found \"x\"", " Błąd kompilacji!"},
        {"a good program", "fpc_success_with_warning.txt", 0, RunQuestion, RunCaption},
    };
    WriteSource();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanCompiler(c.log, c.exitCode);
        durvan.Press(id::MainId("BtnKompiluj"));
        const std::optional<Box> box = durvan.WaitForBox();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->text, c.text);
        EXPECT_EQ(box->caption, c.caption);
        // The run question has a No button and the error box has none. No is taken where it exists
        // so that no program is started; otherwise OK closes the box.
        durvan.Answer(*box, GetDlgItem(box->window, IDNO) ? IDNO : IDOK);
        const std::optional<StandIn::Record> record = compiler.WaitForRecord();
        ASSERT_TRUE(record);
        EXPECT_EQ(record->folder, WithoutTrailingBackslash(durvan.WorkDir()));
        EXPECT_EQ(record->arguments, (std::vector<std::string>{"Start.pas", "-vv"}));
        // Without this the next turn's WaitForRecord could be content with the record of this run.
        compiler.ForgetRun();
    }
}

TEST_F(FrontEnd, CompilesShareOneHiddenConsoleMadeAtStartUpThatNoOtherToolGetsAndThatEndsWithDurvan)
{
    // The console is held by a cmd.exe child of Durvan. Its process id serves as the identity of
    // the console: the same id before and after the compiles means that nothing was made anew.
    WriteSource();
    // The holder is there once the window is up, before any compile.
    ASSERT_TRUE(WaitUntil([&] { return !durvan.ChildProcessesNamed(L"cmd.exe").empty(); }));
    const std::vector<DWORD> madeAtStartUp = durvan.ChildProcessesNamed(L"cmd.exe");
    // Each run leaves a different mark in its console. Finding both marks in the one console
    // afterwards proves that the second run neither got a console of its own nor cleared the first
    // one's text.
    for (const char* run : {"compiler run 1", "compiler run 2"}) {
        SCOPED_TRACE(run);
        PlanCompiler("fpc_skeleton_whole.txt", 1, {stand_in::WriteToConsole(run)});
        durvan.Press(id::MainId("BtnKompiluj"));
        EXPECT_EQ(durvan.ExpectBox().text, SkeletonError);
        ASSERT_TRUE(compiler.WaitForRecord());
        compiler.ForgetRun();
    }
    const std::vector<DWORD> holders = durvan.ChildProcessesNamed(L"cmd.exe");
    // Exactly one, since a second holder would mean a compile had made its own console.
    // ConsoleText below also relies on the first entry being there.
    ASSERT_EQ(holders.size(), 1u);
    EXPECT_EQ(holders, madeAtStartUp);
    const std::wstring hidden = ConsoleText(holders[0]);
    EXPECT_NE(hidden.find(L"compiler run 1"), std::wstring::npos) << Utf8(hidden);
    EXPECT_NE(hidden.find(L"compiler run 2"), std::wstring::npos) << Utf8(hidden);

    // A console editor gets a console of its own, as before any compile.
    const std::wstring pid = tools.Path() + L"editor.pid";
    // The order of the steps matters: the console text is written before the id file, so once that
    // file exists the text can be read. The long sleep then keeps the editor, and its console with
    // it, alive during the reading.
    editor.Behave({stand_in::WriteToConsole("the editor"), stand_in::WriteProcessId(Utf8(pid)), stand_in::Sleep(20000)});
    durvan.Press(id::MainId("BtnGoTo_edytor"));
    ASSERT_TRUE(WaitUntil([&] { return Exists(pid); }));
    const DWORD editorId = static_cast<DWORD>(std::stoul(ReadFile(pid)));
    EXPECT_NE(ConsoleText(editorId).find(L"the editor"), std::wstring::npos);
    // The other half of the check: the editor's text must not have landed in the console the
    // compiles share.
    EXPECT_EQ(ConsoleText(holders[0]).find(L"the editor"), std::wstring::npos);
    // The editor is ended by force, as it would otherwise sleep on for the rest of its twenty
    // seconds.
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE, FALSE, editorId)) {
        TerminateProcess(process, 0);
        CloseHandle(process);
    }

    // However Durvan ends, the holder ends with it.
    HANDLE holder = OpenProcess(SYNCHRONIZE, FALSE, holders[0]);
    ASSERT_TRUE(holder);
    HANDLE program = OpenProcess(PROCESS_TERMINATE, FALSE, durvan.ProcessId());
    ASSERT_TRUE(program);
    // TerminateProcess gives Durvan no chance to run any closing code, so the end of the holder
    // must not depend on such code.
    TerminateProcess(program, 1);
    CloseHandle(program);
    EXPECT_EQ(WaitForSingleObject(holder, 10000), WAIT_OBJECT_0);
    CloseHandle(holder);
}

TEST_F(FrontEnd, NewFileWritesTheSkeletonUnderTheChosenName)
{
    durvan.Press(id::MainId("NoweZadanie"));
    HWND dialog = durvan.WaitForDialog(L"Utwórz nowy plik");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(durvan.FilterEntries(dialog), (std::vector<std::string>{"Pliki programów (*.pas)"}));
    // The default extension is added to a name typed without one, in the
    // letter case the platform's dialog chooses.
    durvan.ChooseFile(dialog, durvan.WorkDir() + L"Zadanie");
    // File names are found here whatever their letter case, so this holds even if the dialog adds
    // the extension in small letters.
    const std::wstring made = durvan.WorkDir() + L"Zadanie.PAS";
    ASSERT_TRUE(WaitUntil([&] { return Exists(made); }));
    // The name typed becomes the program's name. The second line is left for the user to fill in:
    // compiled as it stands, its colon in column 6 is what the message for (2,6) in SkeletonError
    // speaks of.
    EXPECT_EQ(ReadFile(made), "program Zadanie;\r\nvar  : ;\r\nbegin\r\n\r\nend.\r\n");
    // Compared without regard to case, because the letter case of the added extension is the
    // dialog's choice.
    EXPECT_TRUE(WaitUntil([&] { return _stricmp(durvan.PanelText(0).c_str(), "Plik: Zadanie.PAS") == 0; }))
        << durvan.PanelText(0);

    // The button does the same as the menu item.
    durvan.Press(id::MainId("BtnNoweZadanie"));
    dialog = durvan.WaitForDialog(L"Utwórz nowy plik");
    ASSERT_TRUE(dialog);
    // A name typed with its extension is taken as it is.
    durvan.ChooseFile(dialog, durvan.WorkDir() + L"Drugie.pas");
    EXPECT_TRUE(WaitUntil([&] { return Exists(durvan.WorkDir() + L"Drugie.pas"); }));
}

TEST_F(FrontEnd, OpenMakesTheFilesFolderTheWorkingFolderAndOffersTheEditor)
{
    // The scratch folder is not the working folder. The folder that the editor records below can
    // therefore only be right if opening the file changed the working folder.
    const std::wstring elsewhere = durvan.Scratch() + L"Inny.pas";
    WriteFile(elsewhere, "program Inny;\r\nbegin\r\nend.\r\n");
    durvan.Press(id::MainId("OtworzZadanie"));
    HWND dialog = durvan.WaitForDialog(L"Czytaj plik programu");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(durvan.FilterEntries(dialog), (std::vector<std::string>{"Pliki pascala (*.pas)"}));
    durvan.ChooseFile(dialog, elsewhere);
    // Yes starts the editor, whose record is then examined.
    const Box question = durvan.ExpectBox(IDYES);
    EXPECT_EQ(question.text, "Uruchomić edytor tekstu?");
    EXPECT_EQ(question.caption, " Czytanie pliku z dysku");
    const std::optional<StandIn::Record> record = editor.WaitForRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->folder, WithoutTrailingBackslash(durvan.Scratch()));
    // The editor gets the bare name and finds the file through the folder it is started in.
    EXPECT_EQ(record->arguments, std::vector<std::string>{"Inny.pas"});
    EXPECT_EQ(durvan.PanelText(0), "Plik: Inny.pas");
}

TEST_F(FrontEnd, EditStartsTheEditorOnTheSourceInTheWorkingFolder)
{
    WriteSource();
    // Ctrl+E through the menu's accelerator, wherever the focus is.
    PostMessageW(durvan.Main(), WM_KEYDOWN, 'E', 0);
    EXPECT_FALSE(editor.Ran()) << "E without Ctrl is no shortcut";
    durvan.Press(id::MainId("BtnGoTo_edytor"));
    const std::optional<StandIn::Record> record = editor.WaitForRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->folder, WithoutTrailingBackslash(durvan.WorkDir()));
    EXPECT_EQ(record->arguments, std::vector<std::string>{"Start.pas"});
}

TEST_F(FrontEnd, MissingToolsAreNamedInWarningBoxes)
{
    // The configuration goes on naming the editor; only the file is gone. Durvan has to find that
    // out when the command is given.
    DeleteFileW(editor.Path().c_str());
    durvan.Press(id::MainId("Uruchom_edytor"));
    Box box = durvan.ExpectBox();
    EXPECT_EQ(box.text, "Nie można odnaleźć pliku: " + Utf8(editor.Path()));
    EXPECT_EQ(box.caption, " Błąd!");

    // Nothing compiled yet: the run command names the program it looked for; F10
    // (which the system sends as a menu key) runs it too.
    durvan.Press(id::MainId("Uruchom1"));
    box = durvan.ExpectBox();
    // The name is that of the source with its extension exchanged, Start.pas to Start.exe, in the
    // working folder. WorkDir ends in a backslash, so the two are joined as they are.
    EXPECT_EQ(box.text, "Nie można odnaleźć pliku: " + Utf8(durvan.WorkDir()) + "Start.exe");
    PostMessageW(durvan.Main(), WM_SYSKEYDOWN, VK_F10, 0);
    box = durvan.ExpectBox();
    EXPECT_EQ(box.text, "Nie można odnaleźć pliku: " + Utf8(durvan.WorkDir()) + "Start.exe");

    // F1 names the missing library description's reader.
    DeleteFileW(reader.Path().c_str());
    // The pdf that F1 would open does not exist either, yet the box has to name the reader.
    PostMessageW(durvan.Main(), WM_KEYDOWN, VK_F1, 0);
    box = durvan.ExpectBox();
    EXPECT_EQ(box.text, "Nie można odnaleźć pliku: " + Utf8(reader.Path()));
}

TEST_F(FrontEnd, TheCompileMenuItemAndF9CompileLikeTheButton)
{
    WriteSource();
    PlanCompiler("fpc_skeleton_whole.txt", 1);
    durvan.Press(id::MainId("Kompiluj1"));
    EXPECT_EQ(durvan.ExpectBox().text, SkeletonError);
    PostMessageW(durvan.Main(), WM_KEYDOWN, VK_F9, 0);
    EXPECT_EQ(durvan.ExpectBox().text, SkeletonError);
    durvan.Press(id::MainId("BtnKompiluj"));
    EXPECT_EQ(durvan.ExpectBox().text, SkeletonError);
    // Each of the three commands gave one box and no more. Half a second without another one shows
    // that no key or button was acted on twice.
    EXPECT_FALSE(durvan.WaitForBox(500));
}

TEST_F(FrontEnd, YesRunsTheProgramInANewConsoleThatWaitsForEnter)
{
    WriteSource();
    // The stand-in compiler leaves a stand-in program that ends with code 200
    // a moment after it has started.
    PlanCompiler("fpc_success_with_warning.txt", 0, {MakesProgram("Start.pas")});
    // Stands for a program that does not exist yet, since the compiler puts it there during the
    // compile. Its behaviour has to be laid down before, because it starts as soon as the question
    // is answered.
    const StandIn program = StandIn::MadeBy(durvan.WorkDir(), L"Start");
    // The sleep leaves time to attach to the console and press keys while the program is still
    // running. Code 200 is Pascal's run-time error for a division by zero, which the closing line
    // has to name.
    program.Behave({stand_in::Sleep(1500), stand_in::Exit(200)});
    durvan.Press(id::MainId("BtnKompiluj"));
    const Box question = durvan.ExpectBox(IDYES);
    ASSERT_EQ(question.text, RunQuestion);

    // Started: the stand-in writes its record first and then sleeps.
    ASSERT_TRUE(WaitUntil([&] { return program.Recorded(); }));
    std::vector<DWORD> wrappers;
    // The list is assigned inside the condition, so the one that ended the wait is the one used
    // below. The child found is the wrapper around the program and not the program itself.
    ASSERT_TRUE(WaitUntil([&] { return !(wrappers = durvan.ChildProcesses()).empty(); }));
    // The wrapper's console: its last line, then Enter ends it.
    FreeConsole();
    ASSERT_TRUE(AttachConsole(wrappers[0]));
    HANDLE output = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                nullptr, OPEN_EXISTING, 0, nullptr);
    // CONIN$ is the input of the same console. Writing key events there reaches the wrapper
    // without its window having to be in front.
    HANDLE input = CreateFileW(L"CONIN$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                               nullptr, OPEN_EXISTING, 0, nullptr);
    // Keys pressed while the program runs, Enter among them: the wait after it drops them.
    PressConsoleKey(input, L'a', 'A');
    PressConsoleKey(input, L'\r', VK_RETURN);
    // The line is 97 characters long, so in a console 80 columns wide it runs on into the next
    // row. The reading below has no breaks between rows and finds it all the same.
    const std::wstring line =
        L"Program zakończył działanie z kodem 200 (dzielenie przez zero). Naciśnij Enter, aby zamknąć okno.";
    std::wstring screen;
    const bool said = WaitUntil([&] {
        CONSOLE_SCREEN_BUFFER_INFO info{};
        GetConsoleScreenBufferInfo(output, &info);
        // The top five rows, read afresh on every try: 80 columns make 400 characters.
        screen.assign(static_cast<std::size_t>(info.dwSize.X) * 5, L' ');
        DWORD read = 0;
        ReadConsoleOutputCharacterW(output, screen.data(), static_cast<DWORD>(screen.size()), COORD{0, 0}, &read);
        return screen.find(line) != std::wstring::npos;
    });
    EXPECT_TRUE(said) << Utf8(screen);
    const std::optional<StandIn::Record> record = program.WaitForRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->folder, WithoutTrailingBackslash(durvan.WorkDir()));
    EXPECT_TRUE(record->arguments.empty());
    // The wrapper is opened while it is still waiting, with no more than the right to wait for its
    // end.
    HANDLE wrapper = OpenProcess(SYNCHRONIZE, FALSE, wrappers[0]);
    ASSERT_TRUE(wrapper);
    // A timeout is the result wanted here: the wrapper still waits, so the Enter pressed earlier
    // was not taken as the answer.
    EXPECT_EQ(WaitForSingleObject(wrapper, 1000), static_cast<DWORD>(WAIT_TIMEOUT))
        << "the keys pressed while the program ran closed the console";
    PressConsoleKey(input, L'\r', VK_RETURN);
    CloseHandle(input);
    CloseHandle(output);
    // The test process lets go of the wrapper's console too, so that it can vanish and later tests
    // can attach to another one.
    FreeConsole();
    EXPECT_EQ(WaitForSingleObject(wrapper, 10000), WAIT_OBJECT_0) << "Enter did not close the console";
    CloseHandle(wrapper);
}

// "ó" is the Polish letter the ANSI code page of these tests (Windows-1252)
// holds too: a name with others is refused before the compile (real_compiler_test).
TEST_F(FrontEnd, AProgramWithPolishLettersInItsNameRunsThroughTheWrapper)
{
    const std::wstring source = durvan.WorkDir() + L"Ogród.pas";
    // The letter is in the file name only; inside the source the program is called Ogrod. What is
    // tested is the way of the name through the command lines, not through the compiler.
    WriteFile(source, "program Ogrod;\r\nbegin\r\nend.\r\n");
    durvan.Press(id::MainId("OtworzZadanie"));
    HWND dialog = durvan.WaitForDialog(L"Czytaj plik programu");
    ASSERT_TRUE(dialog);
    durvan.ChooseFile(dialog, source);
    // No, since the editor has no part in this test.
    EXPECT_EQ(durvan.ExpectBox(IDNO).text, "Uruchomić edytor tekstu?");
    PlanCompiler("fpc_success_with_warning.txt", 0, {MakesProgram("Ogród.pas")});
    durvan.Press(id::MainId("BtnKompiluj"));
    ASSERT_EQ(durvan.ExpectBox(IDYES).text, RunQuestion);
    const std::optional<StandIn::Record> compiled = compiler.WaitForRecord();
    ASSERT_TRUE(compiled);
    EXPECT_EQ(compiled->arguments, (std::vector<std::string>{"Ogród.pas", "-vv"}));
    const StandIn program = StandIn::MadeBy(durvan.WorkDir(), L"Ogród");
    const std::optional<StandIn::Record> record = program.WaitForRecord();
    ASSERT_TRUE(record) << "the program in the console did not run";
    EXPECT_EQ(record->folder, WithoutTrailingBackslash(durvan.WorkDir()));
}

TEST_F(FrontEnd, StopInTheBusyBoxEndsTheCompilerAndShowsNothing)
{
    WriteSource();
    const std::wstring ended = tools.Path() + L"fpc.ended";
    // The sleep keeps the compiler busy long enough for the busy box to appear and be pressed. The
    // file is written only after it, so it would show that the compiler had run to its end.
    compiler.Behave({stand_in::Sleep(30000), stand_in::WriteFile(Utf8(ended), ""), stand_in::Exit(1)});
    durvan.Press(id::MainId("BtnKompiluj"));
    HWND busy = durvan.WaitForWindow(window_class::BusyBox);
    ASSERT_TRUE(busy);
    EXPECT_EQ(TextOf(busy), "Kompilacja...");
    EXPECT_EQ(TextOf(GetDlgItem(busy, id::BusySourceName)), "Kompilacja pliku Start.pas");
    // The main window takes no input while it waits.
    EXPECT_FALSE(IsWindowEnabled(durvan.Main()));
    durvan.Press(busy, id::Przerwij);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(busy); }));
    // A stopped compile has no result, so neither an error box nor the run question may follow,
    // though the compiler was to end with 1.
    EXPECT_FALSE(durvan.WaitForBox(500));
    // The main window must be given back; it was disabled for as long as the busy box stood.
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(durvan.Main()) != FALSE; }));
    EXPECT_FALSE(Exists(ended)) << "the compiler went on to its end";
}

// Keys typed at the keyboard reach each box, and once it is gone the main
// window is in front again and takes the next key, also after a busy box.
TEST_F(FrontEnd, TypedKeysReachEachBoxAndTheMainWindowAfterIt)
{
    struct Case {
        const char* name;
        std::string log;
        int exitCode;
        int sleepMs;
        WORD key;
        std::string caption;
    };
    // Each kind of box comes twice, once after a compile that ends at once and once after one slow
    // enough for the busy box to come up in between, which takes the front and has to give it
    // back.
    const std::vector<Case> cases{
        {"an error box closed with Enter", "fpc_skeleton_whole.txt", 1, 0, VK_RETURN, " Błąd kompilacji!"},
        {"the run question answered N", "fpc_success_with_warning.txt", 0, 0, 'N', RunCaption},
        {"a box after the busy box", "fpc_skeleton_whole.txt", 1, 1200, VK_RETURN, " Błąd kompilacji!"},
        {"the run question after the busy box", "fpc_success_with_warning.txt", 0, 1200, 'N', RunCaption},
    };
    WriteSource();
    SetForegroundWindow(durvan.Main());
    // SendInput has no target window: keys go to whatever is in front. Nothing may be typed before
    // Durvan is there.
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == durvan.Main(); }));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The sleep runs after the log has been written and before the exit, so the result is the
        // same as in the quick case and only comes later.
        PlanCompiler(c.log, c.exitCode,
                     c.sleepMs ? std::vector<ToolStep>{stand_in::Sleep(c.sleepMs)} : std::vector<ToolStep>{});
        TypeKeys({VK_F9});
        if (c.sleepMs) {
            EXPECT_TRUE(durvan.WaitForWindow(window_class::BusyBox));
        }
        const std::optional<Box> box = durvan.WaitForBox();
        ASSERT_TRUE(box);
        EXPECT_EQ(box->caption, c.caption);
        // Being found is not enough. A key typed before the box is in front would go to the window
        // that is there at that moment.
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == box->window; }));
        TypeKeys({c.key});
        EXPECT_TRUE(WaitUntil([&] { return IsGone(box->window); }));
        EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == durvan.Main(); }))
            << "in front: " << TextOf(GetForegroundWindow());
        // The run must have left its record before it is cleared, or a late record would count for
        // the next case.
        ASSERT_TRUE(compiler.WaitForRecord());
        compiler.ForgetRun();
    }
}

TEST_F(FrontEnd, TheRunQuestionTakesItsKeysAsTheSystemsBoxDoes)
{
    // Yes runs a program the compile did not make: the missing-file box tells it from No.
    const std::string missingProgram = "Nie można odnaleźć pliku: " + Utf8(durvan.WorkDir()) + "Start.exe";
    struct Case {
        const char* name;
        std::vector<WORD> keys;
        bool yes;
    };
    const std::vector<Case> cases{
        {"Enter: the first button, Tak", {VK_RETURN}, true},
        {"T", {'T'}, true},
        {"N", {'N'}, false},
        {"Tab to Nie, then Enter", {VK_TAB, VK_RETURN}, false},
        {"Escape leaves a question up, Enter then answers it", {VK_ESCAPE, VK_RETURN}, true},
    };
    WriteSource();
    SetForegroundWindow(durvan.Main());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PlanCompiler("fpc_success_with_warning.txt", 0);
        durvan.Press(id::MainId("BtnKompiluj"));
        const std::optional<Box> question = durvan.WaitForBox();
        ASSERT_TRUE(question);
        ASSERT_EQ(question->text, RunQuestion);
        ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == question->window; }));
        for (WORD key : c.keys) {
            // Where Enter follows another key, it is first made sure that this key did not close
            // the box. A case of Enter alone has nothing to check and skips this.
            if (key == VK_RETURN && c.keys.size() > 1) {
                // What came before has been taken: the box is still up.
                Sleep(300);
                ASSERT_FALSE(IsGone(question->window));
            }
            // One key per call. Given together, the first would be held down through the others.
            TypeKeys({key});
        }
        ASSERT_TRUE(WaitUntil([&] { return IsGone(question->window); }));
        if (c.yes) {
            const std::optional<Box> missing = durvan.WaitForBox();
            ASSERT_TRUE(missing);
            EXPECT_EQ(missing->text, missingProgram);
            ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == missing->window; }));
            // Escape closes a box that only tells.
            TypeKeys({VK_ESCAPE});
            EXPECT_TRUE(WaitUntil([&] { return IsGone(missing->window); }));
        } else {
            // No has no effect of its own to wait for, so a moment is allowed in which a
            // missing-file box would have appeared.
            Sleep(300);
            // The text after << is fetched only when the check fails, that is only when there is a
            // box to take it from.
            EXPECT_FALSE(durvan.CurrentBox()) << durvan.CurrentBox()->text;
        }
        EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == durvan.Main(); }));
        EXPECT_TRUE(IsWindowEnabled(durvan.Main()));
        ASSERT_TRUE(compiler.WaitForRecord());
        compiler.ForgetRun();
    }
}

TEST_F(FrontEnd, ABoxIsCopiedWithCtrlCAndLiesCentredInTheWorkArea)
{
    DeleteFileW(editor.Path().c_str());
    SetForegroundWindow(durvan.Main());
    // The boxes are made hidden once the main window is up, and kept.
    std::vector<HWND> ready;
    // The list is refilled at each try, and the last one is kept for the comparison below. At
    // least two hidden dialogs must be there.
    ASSERT_TRUE(WaitUntil([&] { return (ready = HiddenDialogsOf(durvan.ProcessId())).size() >= 2; }));
    durvan.Press(id::MainId("Uruchom_edytor"));
    const std::optional<Box> box = durvan.WaitForBox();
    ASSERT_TRUE(box);
    EXPECT_NE(std::find(ready.begin(), ready.end(), box->window), ready.end()) << "a box made at start-up";
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == box->window; }));
    EXPECT_FALSE(IsWindowEnabled(durvan.Main())) << "the box is modal";

    SetClipboardText(L"znacznik");
    // The system's own message box answers Ctrl+C by copying itself as text, and the format
    // compared below is the one it uses.
    TypeKeys({VK_CONTROL, 'C'});
    const std::string rule = "---------------------------\r\n";
    // Caption, message and button names stand between rules, and each button name is followed by
    // three blanks. With a single button that gives "OK" and the three blanks.
    const std::string copied = rule + " Błąd!\r\n" + rule + "Nie można odnaleźć pliku: " + Utf8(editor.Path()) +
                               "\r\n" + rule + "OK   \r\n" + rule;
    EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == copied; })) << ClipboardText();

    RECT frame, client, text, button;
    GetWindowRect(box->window, &frame);
    GetClientRect(box->window, &client);
    // Gives the place of a control in the client coordinates of the box, the same measure as the
    // client rectangle it is compared with.
    const auto inClient = [&](int id) {
        RECT place;
        GetWindowRect(GetDlgItem(box->window, id), &place);
        MapWindowPoints(nullptr, box->window, reinterpret_cast<POINT*>(&place), 2);
        return place;
    };
    text = inClient(BoxTextId);
    button = inClient(IDOK);
    MONITORINFO monitor{};
    // GetMonitorInfoW fails unless the structure names its own size first.
    monitor.cbSize = sizeof monitor;
    GetMonitorInfoW(MonitorFromWindow(durvan.Main(), MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& area = monitor.rcWork;
    // Sums of the edges are compared, which are twice the centres, so nothing is halved. In an
    // area from 0 to 1280, a box 301 wide at 489 ends at 790 and sums to 1279, one off and good;
    // at 491 the sum is 1283 and fails.
    EXPECT_LE(std::abs((frame.left + frame.right) - (area.left + area.right)), 1);
    EXPECT_LE(std::abs((frame.top + frame.bottom) - (area.top + area.bottom)), 1);
    // The text must lie inside the box and end above the button.
    EXPECT_TRUE(text.left >= 0 && text.right <= client.right && text.bottom <= button.top);
    EXPECT_TRUE(button.left >= 0 && button.right <= client.right && button.bottom <= client.bottom);
    // The whole text fits, wrapped at the text's width in the system's message font.
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof metrics;
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
    const HFONT font = CreateFontIndirectW(&metrics.lfMessageFont);
    HDC dc = GetDC(nullptr);
    const HGDIOBJ previous = SelectObject(dc, font);
    const std::wstring shown = Wide(box->text);
    // The width is fixed to that of the control and the height left open. DT_CALCRECT draws
    // nothing but writes into this rectangle the size which the wrapped text needs.
    RECT needed{0, 0, text.right - text.left, 0};
    DrawTextW(dc, shown.c_str(), static_cast<int>(shown.size()), &needed,
              DT_CALCRECT | DT_WORDBREAK | DT_EDITCONTROL | DT_EXPANDTABS | DT_NOPREFIX);
    // A font cannot be deleted properly while it is selected into a device context, so the earlier
    // one goes back first.
    SelectObject(dc, previous);
    ReleaseDC(nullptr, dc);
    DeleteObject(font);
    EXPECT_LE(needed.right, text.right - text.left);
    EXPECT_LE(needed.bottom, text.bottom - text.top);
    // Guards the two checks above: a measurement that failed would leave the height at 0 and let
    // them pass.
    EXPECT_GT(needed.bottom, 0);

    TypeKeys({VK_RETURN});
    EXPECT_TRUE(WaitUntil([&] { return IsGone(box->window); }));
    EXPECT_TRUE(WaitUntil([&] { return GetForegroundWindow() == durvan.Main(); }));

    // The next box of its kind is the same window, with its new text.
    durvan.Press(id::MainId("Uruchom1"));
    const std::optional<Box> next = durvan.WaitForBox();
    ASSERT_TRUE(next);
    // Boxes are kept and filled again, not made anew. Code that holds on to a box's window must
    // not take it for the same message later.
    EXPECT_EQ(next->window, box->window);
    EXPECT_EQ(next->text, "Nie można odnaleźć pliku: " + Utf8(durvan.WorkDir()) + "Start.exe");
    durvan.Answer(*next, IDOK);
}

TEST_F(FrontEnd, ReportWindowShowsTheLogAndNamesAMissingOne)
{
    durvan.Press(id::MainId("RaportKompilacji"));
    HWND report = durvan.WaitForWindow(window_class::Raport);
    ASSERT_TRUE(report);
    // No log yet: the window comes up, then the box over it.
    Box box = durvan.ExpectBox();
    // Only the bare name is given, unlike in the boxes for missing tools, which show the whole
    // path.
    EXPECT_EQ(box.text, "Nie można odnaleźć pliku raportu: fpcdebug.txt");
    EXPECT_EQ(box.caption, " Błąd!");
    EXPECT_EQ(TextOf(report), "Raport");

    // The line ends are mixed on purpose. The single \n after "drugi" has to come out as \r\n in
    // the view, and the end of the last line must not add an empty row.
    WriteFile(durvan.WorkDir() + L"fpcdebug.txt", "pierwszy wiersz\r\ndrugi\nzażółć\r\n");
    durvan.Press(report, id::Refresh);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(report) == "Raport: fpcdebug.txt"; }));
    HWND memo = GetDlgItem(report, id::RaportMemo1);
    EXPECT_EQ(TextOf(memo), "pierwszy wiersz\r\ndrugi\r\nzażółć");

    // Closing only hides it; the main window stays usable meanwhile.
    durvan.Press(report, id::ZamknijRaport);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(report); }));
    EXPECT_TRUE(IsWindowEnabled(durvan.Main()));

    durvan.Press(id::MainId("RaportKompilacji"));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(report) != FALSE; }));
    EXPECT_EQ(TextOf(memo), "pierwszy wiersz\r\ndrugi\r\nzażółć");
}

TEST_F(FrontEnd, ReportTintsMessageLinesByKindAndMarksThemInTheMargin)
{
    // Five lines, of which the first and the last are plain and those between are an error, a
    // warning and a note. That gives the five runs of colour counted below.
    WriteFile(durvan.WorkDir() + L"fpcdebug.txt", "zwykły wiersz\r\nStart.pas(2,6) Fatal: a\r\n"
                                                   "Start.pas(4,1) Warning: b\r\nStart.pas(5,1) Note: c\r\nkoniec\r\n");
    durvan.Press(id::MainId("RaportKompilacji"));
    HWND report = durvan.WaitForWindow(window_class::Raport);
    ASSERT_TRUE(report);
    HWND memo = GetDlgItem(report, id::RaportMemo1);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(report) == "Raport: fpcdebug.txt"; }));
    // The colours are read from the screen itself, so a window lying over the report would be read
    // in its stead.
    SetForegroundWindow(report);
    // The colours down the text's right edge and along the margin, as the screen shows them.
    RECT client;
    GetClientRect(memo, &client);
    POINT origin{0, 0};
    ClientToScreen(memo, &origin);
    HDC screen = GetDC(nullptr);
    // The widths of the mark's fill in the margin, row by row of pixels.
    auto markWidths = [&](int top, int bottom, COLORREF fill) {
        std::vector<int> widths;
        for (int y = top; y < bottom; ++y) {
            int width = 0;
            for (int x = 0; x < bottom - top; ++x)
                width += GetPixel(screen, origin.x + x, origin.y + y) == fill ? 1 : 0;
            if (width > 0)
                widths.push_back(width);
        }
        return widths;
    };
    std::vector<COLORREF> runs;
    std::vector<int> starts;
    std::vector<std::vector<int>> marks;
    // The window may be painting while it is read (the margin after the
    // lines): it is read until two readings in turn agree and show all.
    std::vector<std::vector<int>> lastMarks;
    const bool painted = WaitUntil([&] {
        runs.clear();
        starts.clear();
        // Takes the previous reading over and leaves marks empty for the new one. A try that gives
        // up below leaves it empty too, so a full reading can never be matched with one from
        // before the interruption.
        lastMarks = std::exchange(marks, {});
        for (int y = 0; y < client.bottom; ++y) {
            // Three pixels in from the right edge lies beyond the end of these short lines, so
            // what is found there is the colour of the row and not that of a letter.
            const COLORREF colour = GetPixel(screen, origin.x + client.right - 3, origin.y + y);
            // Neighbouring lines of pixels of the same colour make one run, and starts keeps where
            // each begins.
            if (runs.empty() || runs.back() != colour) {
                runs.push_back(colour);
                starts.push_back(y);
            }
        }
        if (runs.size() != 5)
            return false;
        // Runs 1 to 3 are the message rows. Each ends where the next begins, which is also there
        // for run 3 because five runs were found.
        for (const auto& [row, fill] : {std::pair{1, RGB(220, 40, 40)}, {2, RGB(215, 140, 0)}, {3, RGB(40, 120, 215)}})
            marks.push_back(markWidths(starts[row], starts[row + 1], fill));
        return marks == lastMarks &&
               std::all_of(marks.begin(), marks.end(), [](const std::vector<int>& widths) { return widths.size() >= 3; });
    });
    ReleaseDC(nullptr, screen);
    ASSERT_TRUE(painted) << runs.size() << " colour runs, " << marks.size() << " marks";
    // Plain, then red, orange and blue mixed into the window's colour, then plain to the bottom.
    const COLORREF plain = runs[0];
    EXPECT_EQ(runs[4], plain);
    // The margins leave room for faint tints. Were the mark colours mixed one part in five into
    // white, red would give (248,212,212), 36 above its green; orange (247,232,204), only 15 above
    // its green and so not redder; blue (212,228,247), 35 above its red.
    auto redder = [](COLORREF c) { return GetRValue(c) > GetGValue(c) + 20 && GetRValue(c) > GetBValue(c) + 20; };
    auto oranger = [](COLORREF c) { return GetRValue(c) > GetBValue(c) + 20 && GetGValue(c) > GetBValue(c) + 10; };
    auto bluer = [](COLORREF c) { return GetBValue(c) > GetRValue(c) + 20; };
    EXPECT_TRUE(redder(runs[1])) << std::hex << runs[1];
    EXPECT_TRUE(oranger(runs[2]) && !redder(runs[2])) << std::hex << runs[2];
    EXPECT_TRUE(bluer(runs[3])) << std::hex << runs[3];
    // Not by colour alone: a square for the error, a triangle for the warning, a circle for the note.
    const std::vector<int>& square = marks[0];
    // The shapes are told by their widths from top to bottom: a square begins and ends at its full
    // width, a triangle grows downwards, and a circle is narrower at both ends than in the middle.
    EXPECT_EQ(square.front(), square.back());
    EXPECT_EQ(square.front(), *std::max_element(square.begin(), square.end()));
    const std::vector<int>& triangle = marks[1];
    EXPECT_LT(triangle.front(), triangle.back());
    const std::vector<int>& circle = marks[2];
    const int widest = *std::max_element(circle.begin(), circle.end());
    EXPECT_LT(circle.front(), widest);
    EXPECT_LT(circle.back(), widest);
}

TEST_F(FrontEnd, ReportTextIsSelectedAndCopied)
{
    WriteFile(durvan.WorkDir() + L"fpcdebug.txt", "Start.pas(2,6) Error: zażółć\r\n\tpo tabulatorze\r\nkoniec\r\n");
    durvan.Press(id::MainId("RaportKompilacji"));
    HWND report = durvan.WaitForWindow(window_class::Raport);
    ASSERT_TRUE(report);
    HWND memo = GetDlgItem(report, id::RaportMemo1);
    ASSERT_TRUE(WaitUntil([&] { return TextOf(report) == "Raport: fpcdebug.txt"; }));
    // The text as the file has it, tabs kept; nothing selected, nothing is copied.
    const std::string whole = "Start.pas(2,6) Error: zażółć\r\n\tpo tabulatorze\r\nkoniec";
    EXPECT_EQ(TextOf(memo), whole);
    EXPECT_TRUE(CopyWithNothingSelectedCopiesNothing(memo)) << ClipboardText();
    // A drag along the first line, past its end, selects that line.
    RECT client;
    GetClientRect(memo, &client);
    // The positions are in the view's own coordinates: x 0 is the left edge, and y 2 lies within
    // the first row. The release near the right edge is past the end of the text.
    PostMessageW(memo, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(0, 2));
    PostMessageW(memo, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(client.right - 4, 2));
    PostMessageW(memo, WM_LBUTTONUP, 0, MAKELPARAM(client.right - 4, 2));
    durvan.Press(memo, id::CopyText);
    // The selection stops at the end of the line: no line break is copied with it, though the drag
    // went on beyond.
    EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == "Start.pas(2,6) Error: zażółć"; })) << ClipboardText();
    durvan.Press(memo, id::SelectAllText);
    durvan.Press(memo, id::CopyText);
    EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == whole; })) << ClipboardText();
}

TEST_F(FrontEnd, ReportAfterAFailedCompileLeadsToTheError)
{
    // The lines as they stand in the log, with the number in front. The view shows and copies them
    // unchanged, while the box turned the first into SkeletonError.
    const std::string error = "10000001:Start.pas(2,6) Fatal: Syntax error, \"identifier\" expected but \":\" found";
    const std::string aborted = "10000001:Fatal: Compilation aborted";
    WriteSource();
    PlanCompiler("fpc_skeleton_whole.txt", 1);
    durvan.Press(id::MainId("BtnKompiluj"));
    EXPECT_EQ(durvan.ExpectBox().text, SkeletonError);
    durvan.Press(id::MainId("RaportKompilacji"));
    HWND report = durvan.WaitForWindow(window_class::Raport);
    ASSERT_TRUE(report);
    HWND memo = GetDlgItem(report, id::RaportMemo1);
    // The line the box showed, near the end of the log, is selected and in sight.
    durvan.Press(memo, id::CopyText);
    EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == error; })) << ClipboardText();
    // The first row in sight is far down the log, so the view has scrolled by itself to the
    // selected line.
    EXPECT_GT(FirstVisibleRow(memo), 800);

    // Shift and the arrows move one end of the selection.
    SetForegroundWindow(report);
    ASSERT_TRUE(WaitUntil([&] { return GetForegroundWindow() == report; }));
    // Typed keys come through the display, after commands posted later: copied until they have come.
    auto copiedAfterKeys = [&](const std::string& expected) {
        return WaitUntil([&] {
            durvan.Press(memo, id::CopyText);
            Sleep(50);
            return ClipboardText() == expected;
        });
    };
    TypeKeys({VK_SHIFT, VK_LEFT});
    // The end that moves is the one at the end of the line: one step back leaves out the closing
    // letter, 79 of the 80 characters.
    EXPECT_TRUE(copiedAfterKeys(error.substr(0, error.size() - 1))) << ClipboardText();
    TypeKeys({VK_SHIFT, VK_DOWN});
    // From column 79 the selection goes down into a line of only 35 characters. It stops at that
    // line's end, so the whole of it is selected, and with it the rest of the line above.
    EXPECT_TRUE(copiedAfterKeys(error + "\r\n" + aborted)) << ClipboardText();
    // Leaves the stretched selection and goes back to the error line, from which F8 is tried next.
    durvan.Press(memo, id::PreviousMessage);

    // F8 goes on to the next message line; going back from it returns to the error.
    PostMessageW(memo, WM_KEYDOWN, VK_F8, 0);
    durvan.Press(memo, id::CopyText);
    EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == aborted; })) << ClipboardText();
    durvan.Press(memo, id::PreviousMessage);
    durvan.Press(memo, id::CopyText);
    EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == error; })) << ClipboardText();

    // Only the message lines, the selection kept; then every line again.
    durvan.Press(memo, id::MessagesOnly);
    // The log has only these two message lines, and they keep their order.
    EXPECT_TRUE(WaitUntil([&] { return TextOf(memo) == error + "\r\n" + aborted; })) << TextOf(memo);
    durvan.Press(memo, id::CopyText);
    EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == error; })) << ClipboardText();
    durvan.Press(memo, id::MessagesOnly);
    // A size that two lines cannot reach, so every line must be back.
    EXPECT_TRUE(WaitUntil([&] { return TextOf(memo).size() > 10000; }));

    // The find bar: Enter finds the next match, a text not there says so.
    durvan.Press(report, id::FindText);
    HWND field = GetDlgItem(report, id::FindField);
    ASSERT_TRUE(WaitUntil([&] { return IsWindowVisible(field) != FALSE; }));
    // Typed in small letters, found as "Compilation": the search does not mind the case. What it
    // finds becomes the selection, so the copy brings the spelling of the log.
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"compilation"));
    PostMessageW(field, WM_KEYDOWN, VK_RETURN, 0);
    durvan.Press(memo, id::CopyText);
    EXPECT_TRUE(WaitUntil([&] { return ClipboardText() == "Compilation"; })) << ClipboardText();
    SendMessageW(field, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"nie ma takiego tekstu"));
    PostMessageW(field, WM_KEYDOWN, VK_RETURN, 0);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(GetDlgItem(report, id::FindResult)) == "Nie znaleziono"; }));
    PostMessageW(field, WM_KEYDOWN, VK_ESCAPE, 0);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(field) == FALSE; }));
}

TEST_F(FrontEnd, ReportAfterASuccessfulCompileOpensAtTheTop)
{
    WriteSource();
    PlanCompiler("fpc_success_with_warning.txt", 0);
    durvan.Press(id::MainId("BtnKompiluj"));
    // No, so that the missing Start.exe does not bring up another box.
    EXPECT_EQ(durvan.ExpectBox(IDNO).text, RunQuestion);
    durvan.Press(id::MainId("RaportKompilacji"));
    HWND report = durvan.WaitForWindow(window_class::Raport);
    ASSERT_TRUE(report);
    HWND memo = GetDlgItem(report, id::RaportMemo1);
    // The beginning of the log has to be in the view before the row is asked for, as an empty view
    // would answer 0 as well.
    ASSERT_TRUE(WaitUntil([&] { return TextOf(memo).rfind("FPC bug report file\r\n", 0) == 0; }));
    // At the top, nothing selected.
    EXPECT_EQ(FirstVisibleRow(memo), 0);
    EXPECT_TRUE(CopyWithNothingSelectedCopiesNothing(memo)) << ClipboardText();
}

TEST_F(FrontEnd, ReportReadsTheChosenFileNotTheWorkingFoldersOfThatName)
{
    durvan.Press(id::MainId("RaportKompilacji"));
    HWND report = durvan.WaitForWindow(window_class::Raport);
    ASSERT_TRUE(report);
    // With no log in the working folder the report comes up under a box, which is answered first
    // so that the window takes commands.
    durvan.ExpectBox();
    // Both files have the same name, and the caption shows only the name. The text is therefore
    // the one thing that tells which of them was read.
    WriteFile(durvan.WorkDir() + L"inny.log", "z folderu roboczego\r\n");
    WriteFile(durvan.Scratch() + L"inny.log", "z innego folderu\r\n");
    durvan.Press(report, id::CzytajNowy);
    HWND dialog = durvan.WaitForDialog(L"Czytaj plik raportu");
    ASSERT_TRUE(dialog);
    EXPECT_EQ(durvan.FilterEntries(dialog),
              (std::vector<std::string>{"Pliki raportów (*.txt)", "Pliki raportów (*.log)", "Pliki raportów (*.rpt)",
                                        "Inne pliki (*.*)"}));
    durvan.ChooseFile(dialog, durvan.Scratch() + L"inny.log");
    EXPECT_TRUE(WaitUntil([&] { return TextOf(report) == "Raport: inny.log"; }));
    EXPECT_EQ(TextOf(GetDlgItem(report, id::RaportMemo1)), "z innego folderu");
}

TEST_F(FrontEnd, ReportWindowOpensAtItsPlaceAndTakesAChosenFont)
{
    durvan.Press(id::MainId("RaportKompilacji"));
    HWND report = durvan.WaitForWindow(window_class::Raport);
    ASSERT_TRUE(report);
    durvan.ExpectBox();
    RECT frame;
    GetWindowRect(report, &frame);
    EXPECT_EQ(frame.left, 140);
    EXPECT_EQ(frame.top, 8);
    EXPECT_EQ(frame.right - frame.left, 709);
    EXPECT_EQ(frame.bottom - frame.top, 615);

    // The font dialog lists fixed-pitch faces; a cancel changes nothing, and
    // the next showing opens on the face last confirmed.
    durvan.Press(report, id::Czcionka1);
    HWND dialog = durvan.WaitForDialog({});
    ASSERT_TRUE(dialog);
    // The list of faces in the font dialog answers to the same control id as the list of file
    // types in the file dialogs.
    HWND faces = GetDlgItem(dialog, FileTypeCombo);
    const LRESULT count = SendMessageW(faces, CB_GETCOUNT, 0, 0);
    ASSERT_GT(count, 1);
    // CB_GETLBTEXTLEN does not count the closing null that CB_GETLBTEXT writes, so one more
    // character is reserved here and cut off again afterwards.
    std::wstring last(static_cast<std::size_t>(SendMessageW(faces, CB_GETLBTEXTLEN, count - 1, 0)) + 1, L'\0');
    SendMessageW(faces, CB_GETLBTEXT, count - 1, reinterpret_cast<LPARAM>(last.data()));
    last.resize(last.size() - 1);
    const std::string first = TextOf(faces);
    // The last face must differ from the one shown at first. Otherwise the showings below could
    // not tell a confirmed choice from an unchanged one.
    EXPECT_NE(Utf8(last), first);
    durvan.Cancel(dialog);

    durvan.Press(report, id::Czcionka1);
    dialog = durvan.WaitForDialog({});
    ASSERT_TRUE(dialog);
    faces = GetDlgItem(dialog, FileTypeCombo);
    // The cancel left the earlier face in place.
    EXPECT_EQ(TextOf(faces), first);
    // Setting the choice by message does not tell the dialog about it, as a user's click would.
    // The CBN_SELCHANGE sent next does so, and without it the dialog could close with the old
    // face.
    SendMessageW(faces, CB_SETCURSEL, count - 1, 0);
    SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(FileTypeCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(faces));
    // Posted and not sent, so the test does not sit inside the call while the dialog closes.
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, IDOK)));
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));

    durvan.Press(report, id::Czcionka1);
    dialog = durvan.WaitForDialog({});
    ASSERT_TRUE(dialog);
    EXPECT_EQ(TextOf(GetDlgItem(dialog, FileTypeCombo)), Utf8(last));
    durvan.Cancel(dialog);
}

TEST_F(FrontEnd, AReportHeldOpenForWritingIsShownInTheErrorBox)
{
    const std::wstring log = durvan.WorkDir() + L"fpcdebug.txt";
    WriteFile(log, "Free Pascal\r\n");
    // Held as the compiler holds its log while it writes it.
    HANDLE writer = CreateFileW(log.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(writer, INVALID_HANDLE_VALUE);
    durvan.Press(id::MainId("RaportKompilacji"));
    const Box box = durvan.ExpectBox();
    // Let go only after the box has been read and answered, so that the Refresh at the end finds
    // the file free.
    CloseHandle(writer);
    EXPECT_EQ(box.caption, "Durvan");
    // The sentence after the file name gives the reason and is not compared, apart from its
    // closing full stop.
    EXPECT_EQ(box.text.rfind("Cannot open file \"" + Utf8(log) + "\". ", 0), 0u) << box.text;
    EXPECT_EQ(box.text.back(), '.');
    // The caption names the report before it is read; the program goes on.
    HWND report = durvan.WaitForWindow(window_class::Raport);
    ASSERT_TRUE(report);
    EXPECT_EQ(TextOf(report), "Raport: fpcdebug.txt");
    durvan.Press(report, id::Refresh);
    EXPECT_TRUE(WaitUntil([&] { return TextOf(GetDlgItem(report, id::RaportMemo1)) == "Free Pascal"; }));
}

// A name longer than the file panel ends in an ellipsis there.
TEST_F(FrontEnd, ALongNameIsCutWithAnEllipsisInTheFilePanel)
{
    durvan.Press(id::MainId("NoweZadanie"));
    HWND dialog = durvan.WaitForDialog(L"Utwórz nowy plik");
    ASSERT_TRUE(dialog);
    const std::wstring name = L"zadanie_domowe_z_informatyki_na_poniedzialek_wersja_druga.pas";
    durvan.ChooseFile(dialog, durvan.WorkDir() + name);
    ASSERT_TRUE(WaitUntil([&] { return Exists(durvan.WorkDir() + name); }));
    std::string shown;
    // The text is taken into shown at each try, so the message of a failure gives the last one
    // seen. The length is checked first because compare would throw on a start before the
    // beginning of the string.
    EXPECT_TRUE(WaitUntil([&] {
        shown = durvan.PanelText(0);
        return shown.size() > 3 && shown.compare(shown.size() - 3, 3, "...") == 0;
    })) << shown;
    // The name is cut at its end: the label and the beginning of the name stay readable.
    EXPECT_EQ(shown.rfind("Plik: zadanie_", 0), 0u) << shown;
    EXPECT_EQ(durvan.PanelTip(0), Utf8(durvan.WorkDir() + name)) << "the tip names the whole path";
}

TEST_F(FrontEnd, PolishLettersInANameGoThroughTheDialogTheFileAndTheEditor)
{
    durvan.Press(id::MainId("NoweZadanie"));
    HWND dialog = durvan.WaitForDialog(L"Utwórz nowy plik");
    ASSERT_TRUE(dialog);
    const std::wstring made = durvan.WorkDir() + L"Zażółć.pas";
    durvan.ChooseFile(dialog, made);
    ASSERT_TRUE(WaitUntil([&] { return Exists(made); }));
    // A Pascal identifier takes no accented letters, so the program's name in the skeleton is
    // Zazolc, while the file on the disk keeps its own name.
    EXPECT_EQ(ReadFile(made).rfind("program Zazolc;\r\n", 0), 0u);
    EXPECT_TRUE(WaitUntil([&] { return durvan.PanelText(0) == "Plik: Zażółć.pas"; })) << durvan.PanelText(0);
    durvan.Press(id::MainId("Uruchom_edytor"));
    const std::optional<StandIn::Record> record = editor.WaitForRecord();
    ASSERT_TRUE(record);
    // The name reaches the editor with its letters intact, though none of ż, ł and ć is in the
    // Windows-1252 code page.
    EXPECT_EQ(record->arguments, std::vector<std::string>{"Zażółć.pas"});
}

TEST_F(FrontEnd, ConfigurationViewListsThePathsAndSaveWritesThem)
{
    durvan.Press(id::MainId("PokazKonfiguracje"));
    HWND view = durvan.WaitForWindow(window_class::Config);
    ASSERT_TRUE(view);
    EXPECT_EQ(TextOf(view), "   Konfiguracja");
    const std::string tool = Utf8(tools.Path());
    // The listing groups the reader with the documents below the rule and puts it before them,
    // while the saved file has it last. The two orders are independent and must not be mixed up.
    EXPECT_EQ(TextOf(GetDlgItem(view, id::ConfigMemo1)),
              "Edytor:     " + tool + "editor.exe\r\nKompilator: " + tool + "fpc.exe\r\n" + std::string(50, '-') +
                  "\r\nHelp Reader:      " + tool + "reader.exe\r\nOpis bibliotek:   " + tool +
                  "rtl.pdf\r\nOpis jezyka:      " + tool + "ref.pdf\r\nOpis kompilatora: " + tool + "user.pdf");
    EXPECT_EQ(TextOf(GetDlgItem(view, id::ConfigFileLabel)),
              "Plik konfiguracji: " + Utf8(durvan.ProgramFolder()) + "Durvan.par");
    // Centred on the main window at its first showing, a negative place raised to 0.
    RECT mainFrame, frame;
    GetWindowRect(durvan.Main(), &mainFrame);
    GetWindowRect(view, &frame);
    // Half of the difference in width is added to the main window's left edge. With a main window
    // 560 wide at 0 and a view 600 wide, that is (560 - 600) / 2 = -20, and the view opens at 0.
    const LONG centredLeft = mainFrame.left + (mainFrame.right - mainFrame.left - (frame.right - frame.left)) / 2;
    const LONG centredTop = mainFrame.top + (mainFrame.bottom - mainFrame.top - (frame.bottom - frame.top)) / 2;
    EXPECT_EQ(frame.left, std::max(0L, centredLeft));
    EXPECT_EQ(frame.top, std::max(0L, centredTop));
    // Later showings open it where it was.
    SetWindowPos(view, nullptr, 300, 200, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Modal: the main window takes no input until "Zamknij".
    EXPECT_FALSE(IsWindowEnabled(durvan.Main()));
    // What is typed into it is never read back: the next showing lists the paths again.
    HWND memo = GetDlgItem(view, id::ConfigMemo1);
    const std::string listing = TextOf(memo);
    // Put in as a user would type it. If it were ever taken for a setting, the listing and the
    // editor panel below would show inny.exe.
    SendMessageW(memo, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"Edytor:     C:\\inny.exe"));
    durvan.Press(view, id::ConfigButton1);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(view); }));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(durvan.Main()) != FALSE; }));
    durvan.Press(id::MainId("PokazKonfiguracje"));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(view) != FALSE; }));
    EXPECT_EQ(TextOf(memo), listing);
    GetWindowRect(view, &frame);
    EXPECT_EQ(frame.left, 300);
    EXPECT_EQ(frame.top, 200);
    EXPECT_EQ(durvan.PanelText(2), "Edytor: editor");
    durvan.Press(view, id::ConfigButton1);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(durvan.Main()) != FALSE; }));

    const std::wstring configuration = durvan.ProgramFolder() + L"Durvan.par";
    // With the file gone beforehand, what is read afterwards can only come from the save.
    DeleteFileW(configuration.c_str());
    durvan.Press(id::MainId("ZapiszKonfiguracje"));
    ASSERT_TRUE(WaitUntil([&] { return Exists(configuration); }));
    // One path to a line in a fixed order, the same six that the fixture passed to the session.
    EXPECT_EQ(ReadFile(configuration), tool + "editor.exe\r\n" + tool + "fpc.exe\r\n" + tool + "rtl.pdf\r\n" +
                                           tool + "ref.pdf\r\n" + tool + "user.pdf\r\n" + tool + "reader.exe\r\n");
}

// A Durvan.par the school protected: the save goes to the user's own file
// without a box, and the configuration view names it; a box only when that
// file cannot be written either.
TEST_F(FrontEnd, ARefusedSaveGoesToTheUsersFileAndOnlyNowhereGivesABox)
{
    const std::wstring programFile = durvan.ProgramFolder() + L"Durvan.par";
    const std::string old = ReadFile(programFile);
    // A read-only file refuses to be opened for writing, which stands for the protected one.
    ASSERT_TRUE(SetFileAttributesW(programFile.c_str(), FILE_ATTRIBUTE_READONLY));
    // Where the user's settings folder would be made, a file.
    WriteFile(durvan.AppData() + L"\\Durvan", "");
    durvan.Press(id::MainId("ZapiszKonfiguracje"));
    const Box box = durvan.ExpectBox();
    EXPECT_EQ(box.caption, " Błąd!");
    // The box names the file beside the program and not the user's one.
    EXPECT_EQ(box.text, "Nie można zapisać konfiguracji: " + Utf8(programFile));

    // With the file out of the way the user's folder can be made, and the same command now
    // succeeds.
    DeleteFileW((durvan.AppData() + L"\\Durvan").c_str());
    durvan.Press(id::MainId("ZapiszKonfiguracje"));
    ASSERT_TRUE(WaitUntil([&] { return Exists(durvan.UserConfigFile()); }));
    // A whole second is allowed for a box, as the save by the second way has to be silent.
    EXPECT_FALSE(durvan.WaitForBox(1000));
    EXPECT_EQ(ReadFile(durvan.UserConfigFile()), old);
    // The protected file is untouched, and the same six paths are now in the user's file.
    EXPECT_EQ(ReadFile(programFile), old);
    durvan.Press(id::MainId("PokazKonfiguracje"));
    HWND view = durvan.WaitForWindow(window_class::Config);
    ASSERT_TRUE(view);
    EXPECT_EQ(TextOf(GetDlgItem(view, id::ConfigFileLabel)), "Plik konfiguracji: " + Utf8(durvan.UserConfigFile()));
    durvan.Press(view, id::ConfigButton1);
    // Windows refuses to delete a read-only file, so the attribute is taken off for the clean-up.
    SetFileAttributesW(programFile.c_str(), FILE_ATTRIBUTE_NORMAL);
}

// With no Durvan.par anywhere, the compiler and documents beside the program,
// the registered viewer of pages and Notepad are used as if saved; nothing is
// written until the save.
TEST(FirstStart, UsesWhatIsBesideTheProgramAndOnTheMachineAndWritesNothing)
{
    TempFolder tools;
    StandIn reader(tools.Path(), L"reader");
    // Registered before Durvan starts, and declared before the session so that the entry outlives
    // it.
    const RegisteredHtmlViewer viewer(reader.Path());
    // The function given here fills the program's folder with a compiler and documents and gets
    // that folder as its argument, ending in a backslash.
    DurvanSession durvan([](const std::wstring& program) {
        // CreateDirectoryW makes only the last part of a path, so every folder is listed after the
        // one that contains it.
        for (const wchar_t* folder : {L"fpc", L"fpc\\bin", L"fpc\\bin\\x86_64-win64", L"docs", L"docs\\rtl", L"docs\\ref",
                                      L"docs\\user"})
            CreateDirectoryW((program + folder).c_str(), nullptr);
        // The object is dropped at once; only the fpc.exe it puts there matters, as the compiler
        // to be found.
        StandIn(program + L"fpc\\bin\\x86_64-win64\\", L"fpc");
        for (const wchar_t* page : {L"docs\\rtl\\index.html", L"docs\\ref\\ref.html", L"docs\\user\\user.html"})
            WriteFile(program + page, "<html></html>\r\n");
    });
    const std::string program = Utf8(durvan.ProgramFolder());
    wchar_t windows[MAX_PATH];
    // The folder comes without a closing backslash, unlike those of the session, hence the one in
    // front of notepad.exe.
    GetWindowsDirectoryW(windows, MAX_PATH);
    const std::string notepad = Utf8(windows) + "\\notepad.exe";

    durvan.Press(id::MainId("PokazKonfiguracje"));
    HWND view = durvan.WaitForWindow(window_class::Config);
    ASSERT_TRUE(view);
    EXPECT_EQ(TextOf(GetDlgItem(view, id::ConfigMemo1)),
              "Edytor:     " + notepad + "\r\nKompilator: " + program + "fpc\\bin\\x86_64-win64\\fpc.exe\r\n" +
                  std::string(50, '-') + "\r\nHelp Reader:      " + Utf8(reader.Path()) + "\r\nOpis bibliotek:   " +
                  program + "docs\\rtl\\index.html\r\nOpis jezyka:      " + program +
                  "docs\\ref\\ref.html\r\nOpis kompilatora: " + program + "docs\\user\\user.html");
    // The place where a save would go is named already, with the remark that nothing is there yet.
    EXPECT_EQ(TextOf(GetDlgItem(view, id::ConfigFileLabel)),
              "Plik konfiguracji (jeszcze nie zapisany): " + program + "Durvan.par");
    durvan.Press(view, id::ConfigButton1);
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(durvan.Main()) != FALSE; }));
    // Checked after the view has been opened and closed: showing the values found must not store
    // them in either place.
    EXPECT_FALSE(Exists(durvan.ProgramFolder() + L"Durvan.par"));
    EXPECT_FALSE(Exists(durvan.UserConfigFile()));

    durvan.Press(id::MainId("Pomoc1"));
    const std::optional<StandIn::Record> record = reader.WaitForRecord();
    ASSERT_TRUE(record);
    // The help command uses the viewer and the page that were found, before any of it has been
    // saved.
    EXPECT_EQ(record->arguments, std::vector<std::string>{program + "docs\\rtl\\index.html"});

    durvan.Press(id::MainId("ZapiszKonfiguracje"));
    ASSERT_TRUE(WaitUntil([&] { return Exists(durvan.ProgramFolder() + L"Durvan.par"); }));
    EXPECT_EQ(ReadFile(durvan.ProgramFolder() + L"Durvan.par"),
              notepad + "\r\n" + program + "fpc\\bin\\x86_64-win64\\fpc.exe\r\n" + program + "docs\\rtl\\index.html\r\n" +
                  program + "docs\\ref\\ref.html\r\n" + program + "docs\\user\\user.html\r\n" + Utf8(reader.Path()) +
                  "\r\n");
}

TEST_F(FrontEnd, AboutWindowIsModalAndOnTop)
{
    durvan.Press(id::MainId("Oprogramie1"));
    HWND about = durvan.WaitForWindow(window_class::About);
    ASSERT_TRUE(about);
    EXPECT_EQ(TextOf(about), "Informacje");
    EXPECT_TRUE(GetWindowLongW(about, GWL_EXSTYLE) & WS_EX_TOPMOST);
    EXPECT_FALSE(IsWindowEnabled(durvan.Main()));
    // Only the beginning of the text is compared; rfind with position 0 finds it nowhere but at
    // the start.
    EXPECT_EQ(TextOf(GetDlgItem(about, id::AboutMemo1)).rfind("    Durvan - program ułatwiający stworzenie \r\n", 0),
              0u);
    durvan.Press(about, id::Zamknij);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(about); }));
    EXPECT_TRUE(WaitUntil([&] { return IsWindowEnabled(durvan.Main()) != FALSE; }));
}

// Explorer's properties and the installer show the version resource; the About
// window names the same version.
TEST_F(FrontEnd, TheVersionResourceDescribesTheProgramAndAgreesWithTheAboutWindow)
{
    const std::wstring program = durvan.ProgramFolder() + L"Durvan.exe";
    DWORD ignored = 0;
    // A size of 0 means that the file has no version resource, and the reading below would have
    // nothing to work on.
    const DWORD size = GetFileVersionInfoSizeW(program.c_str(), &ignored);
    ASSERT_GT(size, 0u) << "no version resource";
    std::vector<char> info(size);
    ASSERT_TRUE(GetFileVersionInfoW(program.c_str(), 0, size, info.data()));
    // Fetches one named text. A name that is not there gives an empty string, so the check that
    // uses it fails with a plain comparison.
    const auto text = [&](const wchar_t* name) {
        void* value = nullptr;
        UINT length = 0;
        // The block is named by language and code page in hexadecimal: 0415 is Polish, and 04B0 is
        // 1200, which is Unicode.
        const std::wstring key = L"\\StringFileInfo\\041504B0\\" + std::wstring(name);
        if (!VerQueryValueW(info.data(), key.c_str(), &value, &length) || length == 0)
            return std::string();
        // The pointer leads into info and is not to be freed; the text is copied out as UTF-8.
        return Utf8(static_cast<const wchar_t*>(value));
    };
    EXPECT_EQ(text(L"ProductName"), "Durvan");
    EXPECT_EQ(text(L"OriginalFilename"), "Durvan.exe");
    EXPECT_EQ(text(L"FileDescription"), "Durvan - środowisko programowania w Pascalu");
    EXPECT_NE(text(L"LegalCopyright").find("Copyright"), std::string::npos);
    const std::string version = text(L"ProductVersion");
    ASSERT_FALSE(version.empty());
    EXPECT_EQ(text(L"FileVersion"), version);
    void* fixed = nullptr;
    UINT length = 0;
    ASSERT_TRUE(VerQueryValueW(info.data(), L"\\", &fixed, &length));
    const auto* numbers = static_cast<const VS_FIXEDFILEINFO*>(fixed);
    // The fixed part keeps the version as numbers, major in the high word and minor in the low
    // one: 0x00010002 reads "1.2". It is written apart from the texts, so the two could drift away
    // from each other.
    EXPECT_EQ(std::to_string(HIWORD(numbers->dwProductVersionMS)) + "." +
                  std::to_string(LOWORD(numbers->dwProductVersionMS)),
              version);

    durvan.Press(id::MainId("Oprogramie1"));
    HWND about = durvan.WaitForWindow(window_class::About);
    ASSERT_TRUE(about);
    EXPECT_NE(TextOf(GetDlgItem(about, id::AboutMemo1)).find(" Wersja " + version + ". "), std::string::npos);
    durvan.Press(about, id::Zamknij);
}

// Shown or not, the window of the class this Durvan made.
HWND AnyWindowOf(DWORD processId, const wchar_t* className)
{
    // Each search starts after the window found last, so windows of the same class that belong to
    // another process are passed by. The loop ends when no further one is found.
    for (HWND window = nullptr; (window = FindWindowExW(nullptr, window, className, nullptr));) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == processId)
            return window;
    }
    return nullptr;
}

int ChildCount(HWND window)
{
    int count = 0;
    // The callback raises the count and then gives TRUE, which tells the system to go on. Controls
    // inside other controls are counted as well.
    EnumChildWindows(
        window, [](HWND, LPARAM counted) { return ++*reinterpret_cast<int*>(counted), TRUE; },
        reinterpret_cast<LPARAM>(&count));
    return count;
}

TEST_F(FrontEnd, TheOtherWindowsExistFromStartAndMakeTheirControlsAtTheirFirstShowing)
{
    struct Case {
        const wchar_t* className;
        int showCommand;
        int closeCommand;
        bool boxOver; // the report window names the missing log in a box over it
    };
    // The windows are taken in turn and each is closed before the next, because while a modal one
    // stands the main window takes no commands.
    for (const Case& window : {Case{window_class::About, id::MainId("Oprogramie1"), id::Zamknij, false},
                               Case{window_class::Config, id::MainId("PokazKonfiguracje"), id::ConfigButton1, false},
                               Case{window_class::Raport, id::MainId("RaportKompilacji"), id::ZamknijRaport, true}}) {
        SCOPED_TRACE(Utf8(window.className));
        HWND hidden = AnyWindowOf(durvan.ProcessId(), window.className);
        ASSERT_TRUE(hidden);
        EXPECT_FALSE(IsWindowVisible(hidden));
        // The window is there but empty, its controls not yet made.
        EXPECT_EQ(ChildCount(hidden), 0);
        durvan.Press(window.showCommand);
        HWND shown = durvan.WaitForWindow(window.className);
        // Showing uses the window that already existed and does not make a second one of the
        // class.
        EXPECT_EQ(shown, hidden);
        EXPECT_GT(ChildCount(shown), 0);
        if (window.boxOver)
            durvan.ExpectBox();
        durvan.Press(shown, window.closeCommand);
        // Closing hides the window, and the main window must take input again before the next case
        // sends its command to it.
        EXPECT_TRUE(WaitUntil([&] { return !IsWindowVisible(shown) && IsWindowEnabled(durvan.Main()); }));
    }
}

TEST_F(FrontEnd, LocationDialogsOfferTheirOwnFilters)
{
    struct Case {
        int command;
        std::wstring title;
        std::vector<std::string> filters;
    };
    const std::vector<Case> cases{
        {id::MainId("Szukajedytora1"), L"Poszukiwanie edytora tekstu", {"Edytory  (*.EXE)"}},
        {id::MainId("Szukajkompilatora1"), L"Poszukiwanie kompilatora Pascala", {"Kompilatory  (*.EXE)"}},
        {id::MainId("SzukajArcobatReadera"),
         L"Program wyswietlający pliki pomocy",
         {"Pdf reader (Acrobat Reader)", "Hlp reader (Windows help)", "Inne programy"}},
        {id::MainId("SzukajOpisuBibliotek"),
         L"Poszukiwanie opisu bibliotek Pascala",
         {"Dokumenty (*.pdf)", "Win help (*.hlp)", "Inne pliki (*.*)"}},
        {id::MainId("SzukajOpisuJezyka"), L"Poszukiwanie opisu języka Pascal",
         {"Dokumenty (*.pdf)", "Win help (*.hlp)", "Inne pliki (*.*)"}},
        {id::MainId("SzukajOpisuKompilatora"), L"Poszukiwanie opisu kompilatora",
         {"Dokumenty (*.pdf)", "Win help (*.hlp)", "Inne pliki (*.*)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Utf8(c.title));
        durvan.Press(c.command);
        HWND dialog = durvan.WaitForDialog(c.title);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(durvan.FilterEntries(dialog), c.filters);
        // Cancelled so that no location changes and the next command finds the main window free.
        durvan.Cancel(dialog);
    }

    // A compiler chosen is named in the status bar at once.
    StandIn other(tools.Path(), L"ppc386");
    durvan.Press(id::MainId("Szukajkompilatora1"));
    HWND dialog = durvan.WaitForDialog(L"Poszukiwanie kompilatora Pascala");
    ASSERT_TRUE(dialog);
    durvan.ChooseFile(dialog, other.Path());
    EXPECT_TRUE(WaitUntil([&] { return durvan.PanelText(1) == "Kompilator: ppc386"; }));
}

// After a location command the open dialog starts in the working folder: a
// bare name typed there is a source of the working folder, not of the tool's.
TEST_F(FrontEnd, AfterALocationCommandTheOpenDialogStartsInTheWorkingFolder)
{
    // The source lies only in the working folder. Had the dialog stayed in the tool's folder, the
    // bare name typed below would not lead to it.
    WriteFile(durvan.WorkDir() + L"nowy.pas", "program nowy;\r\nbegin\r\nend.\r\n");
    StandIn other(tools.Path(), L"geany");
    durvan.Press(id::MainId("Szukajedytora1"));
    HWND dialog = durvan.WaitForDialog(L"Poszukiwanie edytora tekstu");
    ASSERT_TRUE(dialog);
    durvan.ChooseFile(dialog, other.Path());
    // The choice has taken effect, so from here on the current folder could have been changed by
    // the dialog.
    ASSERT_TRUE(WaitUntil([&] { return durvan.PanelText(2) == "Edytor: geany"; })) << durvan.PanelText(2);

    durvan.Press(id::MainId("OtworzZadanie"));
    dialog = durvan.WaitForDialog(L"Czytaj plik programu");
    ASSERT_TRUE(dialog);
    durvan.ChooseFile(dialog, L"nowy.pas");
    EXPECT_EQ(durvan.ExpectBox(IDYES).text, "Uruchomić edytor tekstu?");
    // The record is looked for at the newly chosen editor and no longer at the one of the fixture.
    const std::optional<StandIn::Record> record = other.WaitForRecord();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->folder, WithoutTrailingBackslash(durvan.WorkDir())) << "the tool's folder became the working folder";
    EXPECT_EQ(record->arguments, std::vector<std::string>{"nowy.pas"});
}

// The screen's dots per inch for the programs started while it lives.
class ScopedScreenDpi {
public:
    // Has to be made before the session, since a program learns the screen's resolution when it
    // starts.
    explicit ScopedScreenDpi(DWORD dpi)
    {
        // Opens the key, or makes it if it is not there yet.
        RegCreateKeyExW(HKEY_CURRENT_USER, L"Control Panel\\Desktop", 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &key_,
                        nullptr);
        DWORD size = sizeof previous_;
        // Keeps the former value and whether there was one at all; the destructor needs both to
        // restore the state.
        had_ = RegQueryValueExW(key_, L"LogPixels", nullptr, nullptr, reinterpret_cast<BYTE*>(&previous_), &size) ==
               ERROR_SUCCESS;
        RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&dpi), sizeof dpi);
    }
    ~ScopedScreenDpi()
    {
        // Where no value stood before it is removed again. Writing back a 0 would leave a setting
        // that was not there.
        if (had_)
            RegSetValueExW(key_, L"LogPixels", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&previous_), sizeof previous_);
        else
            RegDeleteValueW(key_, L"LogPixels");
        RegCloseKey(key_);
    }

private:
    HKEY key_ = nullptr;
    DWORD previous_ = 0;
    bool had_ = false;
};

// At 200 % the windows keep their design, twice as large.
TEST(HighDpi, WindowsScaleWithTheScreen)
{
    // 192 is twice the usual 96 dots per inch. Declared before the session, it is also undone only
    // after Durvan has ended.
    const ScopedScreenDpi dpi(192);
    DurvanSession durvan;
    RECT client;
    GetClientRect(durvan.Main(), &client);
    EXPECT_EQ(client.right, 2 * 552);
    EXPECT_EQ(client.bottom, 2 * 110);
    RECT button;
    GetWindowRect(GetDlgItem(durvan.Main(), id::MainId("BtnKompiluj")), &button);
    // A width is the same in screen and client coordinates, so it can be taken before the mapping;
    // the position cannot.
    EXPECT_EQ(button.right - button.left, 2 * 56);
    MapWindowPoints(nullptr, durvan.Main(), reinterpret_cast<POINT*>(&button), 2);
    EXPECT_EQ(button.left, 2 * 200);
    EXPECT_EQ(button.top, 2 * 8);
}

// At 200 % the report window's design is larger than a 1280 x 1024 screen:
// every window's first frame is kept inside the work area.
TEST(HighDpi, EveryWindowFirstShowsInsideTheWorkArea)
{
    const ScopedScreenDpi dpi(192);
    DurvanSession durvan;
    RECT area;
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &area, 0);
    // Gives an empty string for a frame inside the work area, and otherwise its place and size,
    // such as "140,8 1418x1230". Compared with "", a failure thus prints the frame that was out of
    // bounds.
    const auto Outside = [&](HWND window) {
        RECT frame;
        GetWindowRect(window, &frame);
        if (frame.left >= area.left && frame.top >= area.top && frame.right <= area.right && frame.bottom <= area.bottom)
            return std::string();
        return std::to_string(frame.left) + "," + std::to_string(frame.top) + " " +
               std::to_string(frame.right - frame.left) + "x" + std::to_string(frame.bottom - frame.top);
    };
    EXPECT_EQ(Outside(durvan.Main()), "");
    durvan.Press(id::MainId("RaportKompilacji"));
    HWND report = durvan.WaitForWindow(window_class::Raport);
    ASSERT_TRUE(report);
    durvan.ExpectBox();  // no log yet
    EXPECT_EQ(Outside(report), "");
    durvan.Press(report, id::ZamknijRaport);
    durvan.Press(id::MainId("Oprogramie1"));
    HWND about = durvan.WaitForWindow(window_class::About);
    ASSERT_TRUE(about);
    EXPECT_EQ(Outside(about), "");
}

// The button face of every window while it lives, as a high-contrast theme sets it.
class ScopedButtonFace {
public:
    // The present colour is read before the body sets the new one; the other way round there would
    // be nothing to restore.
    explicit ScopedButtonFace(COLORREF face) : saved_(GetSysColor(COLOR_BTNFACE))
    {
        const int element = COLOR_BTNFACE;
        // System colours belong to the whole desktop and not to one program, so the destructor has
        // to put the old one back for whatever runs afterwards.
        SetSysColors(1, &element, &face);
    }
    ~ScopedButtonFace()
    {
        const int element = COLOR_BTNFACE;
        SetSysColors(1, &element, &saved_);
    }

private:
    COLORREF saved_;
};

double Luminance(COLORREF colour)
{
    // Turns a channel from its sRGB value into linear light. Small values lie on the straight
    // part: 10 / 255 = 0.039 is still divided by 12.92, while 11 / 255 = 0.043 already takes the
    // power.
    const auto linear = [](int channel) {
        const double value = channel / 255.0;
        return value <= 0.04045 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4);
    };
    // The weights add up to 1, so black gives 0 and white 1. Green counts most and blue least:
    // navy, with blue at 128, comes to only about 0.016.
    return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) + 0.0722 * linear(GetBValue(colour));
}

// The order of the two colours does not matter. The result goes from 1 for equal colours to 21 for
// black on white. Navy on the light face (240,240,240) gives about 14, on black only about 1.3,
// which is why a dark face needs another blue.
double Contrast(COLORREF a, COLORREF b)
{
    const double la = Luminance(a);
    const double lb = Luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The screen's pixel of the label's text that stands out most from the face.
COLORREF StrongestInk(HWND label, COLORREF face)
{
    RECT client;
    GetClientRect(label, &client);
    POINT origin{0, 0};
    ClientToScreen(label, &origin);
    HDC screen = GetDC(nullptr);
    // Starting from the face itself means a contrast of 1, so any other colour wins, and a label
    // with nothing drawn on it yet gives back the face.
    COLORREF strongest = face;
    for (int y = 0; y < client.bottom; ++y)
        for (int x = 0; x < client.right; ++x) {
            const COLORREF pixel = GetPixel(screen, origin.x + x, origin.y + y);
            // Smoothed edges of letters are mixtures of ink and face and stand out less than a
            // full stroke, so the strongest pixel shows the ink. CLR_INVALID is what a point off
            // the screen gives.
            if (pixel != CLR_INVALID && Contrast(pixel, face) > Contrast(strongest, face))
                strongest = pixel;
        }
    ReleaseDC(nullptr, screen);
    return strongest;
}

// The navy captions, read from the screen: navy on a light face, a blue of
// at least 4.5:1 on a high-contrast theme's black one.
TEST(HighContrast, TheNavyCaptionsReadOnLightAndDarkFaces)
{
    for (const COLORREF face : {RGB(240, 240, 240), RGB(0, 0, 0)}) {
        SCOPED_TRACE(face == 0 ? "black face" : "light face");
        // The theme is set before Durvan starts and, being declared first, is taken back after it
        // has ended.
        const ScopedButtonFace theme(face);
        DurvanSession durvan;
        // Each read while nothing covers it: the About window stands over the main one.
        const auto ExpectReadable = [&](HWND label) {
            ASSERT_TRUE(label);
            COLORREF ink = face;
            // An area not painted yet shows black.
            WaitUntil([&] {
                ink = StrongestInk(label, face);
                return Contrast(ink, face) >= 4.5 && GetBValue(ink) > std::max(GetRValue(ink), GetGValue(ink));
            }, 3000);
            EXPECT_GE(Contrast(ink, face), 4.5) << std::hex << ink;
            EXPECT_GT(GetBValue(ink), std::max(GetRValue(ink), GetGValue(ink))) << "not a blue: " << std::hex << ink;
            // On the light face the caption must be navy to the digit. On black any blue that
            // reads well is accepted.
            if (face != 0)
                EXPECT_EQ(ink, RGB(0, 0, 128));
        };
        SetForegroundWindow(durvan.Main());
        // The label is found by its class and its text among the children of the window. If there
        // is none, the null handle is caught at the start of ExpectReadable.
        ExpectReadable(FindWindowExW(durvan.Main(), nullptr, L"STATIC", L"Opisy języka i kompilatora"));
        durvan.Press(id::MainId("Oprogramie1"));
        HWND about = durvan.WaitForWindow(window_class::About);
        ASSERT_TRUE(about);
        ExpectReadable(FindWindowExW(about, nullptr, L"STATIC", L"Zespół Durvan"));
    }
}

TEST_F(FrontEnd, EndsWithCodeZeroWhenTheMainWindowCloses)
{
    PostMessageW(durvan.Main(), WM_CLOSE, 0, 0);
    // A value that Durvan does not give, so that a code never filled in is not taken for the 0
    // expected.
    DWORD code = 99;
    ASSERT_TRUE(durvan.WaitForExit(10000, &code));
    EXPECT_EQ(code, 0u);
}

} // namespace
