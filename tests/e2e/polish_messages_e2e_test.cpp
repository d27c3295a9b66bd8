/*
 * Compiles the same Pascal sources with the real fpc in English and in Polish and checks that the
 * language changes the words and nothing else. The fixture's Compile switches language through
 * UserFilesDir, writes the source, runs the compile command and gathers an Outcome from the one
 * box shown and the global ShownCompileError. The tests compare such outcomes over a corpus, look
 * for Polish wording in the box and the log, and check where the message files are found. Without
 * fpc they are skipped.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/compile.h"
#include "commands/message_kind.h"
#include "commands/polish_messages.h"
#include "e2e/fpc_work_folder.h"
#include "globals/GlobalVar.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

namespace {

// "Błąd" in UTF-8: C5 82 is ł and C4 85 is ą. The literal is split before the d because d is a hex
// digit and would be read as part of the \x85 escape.
const std::string Error = "B\xC5\x82\xC4\x85" "d";

// The defaults are what Compile returns when it did not see exactly one box.
struct Outcome {
    bool compiled = false;
    int row = 0, column = 0;
    std::string file, box, logText;
};

// The programs the other compile tests use, and broken variants of them.
struct Program {
    std::string what, source;
    // Part of the Polish box where the compiler's Polish file translates the message.
    std::string polishText;
    // A unit beside it, helper.pas, when not empty.
    std::string unit;
};

// No entry says whether it compiles: the English run decides that, and the Polish one has to
// agree. An empty polishText therefore does not mean success; it merely leaves the wording
// unchecked, as for the incompatible types. Entries that leave out unit get an empty string.
const std::vector<Program> Corpus{
    {"good program", "program Start;\r\nbegin\r\n  writeln('Witaj');\r\nend.\r\n", ""},
    {"unused variable", "program Start;\r\nvar  a: integer;\r\nbegin\r\n  a := 1;\r\nend.\r\n", ""},
    {"uninitialised variables", "program Start;\r\nvar a: integer;\r\n    s: string;\r\nbegin\r\n  writeln(a);\r\n"
                                "  writeln(s);\r\nend.\r\n", ""},
    {"a note naming Fatal", "program Start;\r\nprocedure P;\r\nvar Fatality: integer;\r\nbegin\r\nend;\r\n"
                            "begin\r\n  P;\r\nend.\r\n", ""},
    {"skeleton of a new file", "program Start;\r\nvar  : ;\r\nbegin\r\n\r\nend.\r\n", "Błąd składni"},
    {"undeclared identifier", "program Start;\r\nbegin\r\n  x := 1;\r\nend.\r\n", "Nie odnaleziono identyfikatora x"},
    {"undeclared after warnings", "program Start;\r\nvar a: integer;\r\n    s: string;\r\nbegin\r\n  writeln(a);\r\n"
                                  "  writeln(s);\r\n  x := 1;\r\nend.\r\n", "Nie odnaleziono identyfikatora x"},
    {"a tab and Polish letters before the error", "program Start;\r\nvar x: integer;\r\n\tbegin writeln('\xC5\xBC\xC3\xB3'); y := 1 end.\r\n",
     "Nie odnaleziono identyfikatora y"},
    {"two errors", "program Start;\r\nbegin\r\n  x := 1;\r\n  y := 2;\r\nend.\r\n", "Nie odnaleziono identyfikatora x"},
    {"unexpected end of file", "program Start;\r\nbegin\r\n  writeln(1)\r\n", "Błąd składni"},
    {"incompatible types", "program Start;\r\nvar a: integer;\r\nbegin\r\n  a := 'x';\r\nend.\r\n", ""},
    {"unit not found", "program Start;\r\nuses nosuchunit;\r\nbegin\r\nend.\r\n", ""},
    {"an illegal character", "program \xC5\xBB\xC3\xB3\xC5\x82w;\r\nbegin\r\nend.\r\n", ""},
    // With the Polish file as shipped only a warning, and the program would run.
    {"a record alignment the compiler refuses", "program Start;\r\n{$PACKRECORDS 3}\r\nbegin\r\nend.\r\n", ""},
    {"a missing end", "program Start;\r\nbegin\r\n  if true then\r\n  begin\r\n    writeln(1);\r\nend.\r\n", ""},
    {"an error in a unit", "program Start;\r\nuses helper;\r\nbegin\r\n  Pomoc;\r\nend.\r\n",
     "Nie odnaleziono identyfikatora nieznany",
     "unit helper;\r\ninterface\r\nprocedure Pomoc;\r\nimplementation\r\nprocedure Pomoc;\r\nbegin\r\n"
     "  nieznany := 1;\r\nend;\r\nend.\r\n"},
    {"a good unit", "program Start;\r\nuses helper;\r\nbegin\r\n  Pomoc;\r\nend.\r\n", "",
     "unit helper;\r\ninterface\r\nprocedure Pomoc;\r\nimplementation\r\nprocedure Pomoc;\r\nbegin\r\n"
     "  writeln('Fatal: nie');\r\nend;\r\nend.\r\n"},
};

class PolishMessagesWithFpc : public FpcWorkFolder {
protected:
    Outcome Compile(const std::string& source, bool polish, const std::string& unit = "")
    {
        // Set on each call, so one test can switch between the languages; an empty folder name
        // gives the compiler's own English messages.
        UserFilesDir = polish ? user.path() : std::string();
        work.Write("Start.pas", source);
        // No compiled unit of the last round stands in for this one.
        for (const char* made : {"helper.pas", "helper.ppu", "helper.o"})
            std::filesystem::remove(work.File(made));
        if (!unit.empty())
            work.Write("helper.pas", unit);
        ScriptedToolkit ui;
        CompileSourceFile();
        Outcome outcome;
        EXPECT_EQ(ui.boxes.size(), 1u);
        // EXPECT_EQ records the failure but does not stop, so this return keeps boxes[0] from
        // being read when there is none.
        if (ui.boxes.size() != 1)
            return outcome;
        // A compile that worked ends in the question whether to run the program, a failed one in a
        // box with other flags.
        outcome.compiled = ui.boxes[0].flags == toolkit::QuestionBox;
        outcome.box = ui.boxes[0].text;
        // ShownCompileError is global and the next compile may change it, so its fields are copied
        // now.
        outcome.row = ShownCompileError.row;
        outcome.column = ShownCompileError.column;
        outcome.file = ShownCompileError.file;
        outcome.logText = ShownCompileError.logText;
        return outcome;
    }

    TempFolder user;
};

TEST_F(PolishMessagesWithFpc, TheDebianCompilersOwnFolderIsFound)
{
    const std::string folder = CompilerMessageFolder(Fpc);
    ASSERT_FALSE(folder.empty());
    // The file name is appended directly, so the folder has to come back with its trailing
    // separator.
    EXPECT_TRUE(platform::FileExists(folder + "errore.msg")) << folder;
    UserFilesDir = user.path();
    const std::string file = PolishMessageFile(Fpc);
    EXPECT_EQ(platform::FolderPart(file), user.path());
}

// Every program has the same outcome in both languages: it compiles or it
// does not, and the first error is at the same place, in the same frame.
TEST_F(PolishMessagesWithFpc, EveryProgramHasTheSameOutcomeInBothLanguages)
{
    for (const Program& program : Corpus) {
        SCOPED_TRACE(program.what);
        const Outcome english = Compile(program.source, false, program.unit);
        const Outcome polish = Compile(program.source, true, program.unit);
        EXPECT_EQ(polish.compiled, english.compiled);
        EXPECT_EQ(polish.file, english.file);
        EXPECT_EQ(polish.row, english.row);
        EXPECT_EQ(polish.column, english.column);
        // The log lines differ in wording, so their kinds are compared: a Polish level word must
        // be recognised as the same kind as the English one.
        EXPECT_EQ(KindOfLine(polish.logText), KindOfLine(english.logText)) << polish.logText;
        // The box of a successful compile quotes no compiler message, so it must be identical in
        // both languages, and there is no error frame to check.
        if (english.compiled) {
            EXPECT_EQ(polish.box, english.box);
            continue;
        }
        if (!program.unit.empty())
            EXPECT_EQ(english.file, "helper.pas");
        // The source's own errors, and a unit's named in the box.
        const std::string frame = Error + (english.file.empty() ? "" : " w pliku " + english.file) + "(wiersz:";
        // rfind with position 0 finds the frame only at the very start. An error in the unit gives
        // "Błąd w pliku helper.pas(wiersz:", one in Start.pas itself "Błąd(wiersz:".
        EXPECT_EQ(english.box.rfind(frame, 0), 0u) << english.box;
        EXPECT_EQ(polish.box.rfind(frame, 0), 0u) << polish.box;
        if (!program.polishText.empty()) {
            EXPECT_NE(polish.box.find(") Komunikat:  " + program.polishText), std::string::npos) << polish.box;
            // "Błąd" or "Błąd krytyczny".
            EXPECT_EQ(std::string(FindKindWord(polish.logText).word).rfind(Error, 0), 0u) << polish.logText;
        }
    }
}

// The log says in Polish what it says, with the compiler's own levels.
TEST_F(PolishMessagesWithFpc, TheLogSpeaksPolishWithTheCompilersLevels)
{
    // The undeclared x stands on the fifth line after two spaces, hence row 5, column 3. Writing a
    // before it has a value brings the warning looked for in the log.
    const Outcome polish = Compile("program Start;\r\nvar a: integer;\r\nbegin\r\n  writeln(a);\r\n  x := 1;\r\nend.\r\n", true);
    EXPECT_EQ(polish.box, Error + "(wiersz:5,kolumna:3) Komunikat:  Nie odnaleziono identyfikatora x");
    // Read before the second Compile below, which runs in the same folder.
    const std::string log = work.Read("fpcdebug.txt");
    EXPECT_NE(log.find("Start.pas(5,3) " + Error + ": Nie odnaleziono identyfikatora x"), std::string::npos);
    EXPECT_NE(log.find(") Ostrze\xC5\xBC" "enie: "), std::string::npos);
    EXPECT_NE(log.find(Error + " krytyczny: "), std::string::npos);
    // No English level word may be left beside the Polish ones.
    EXPECT_EQ(log.find(" Error: "), std::string::npos);

    const Outcome alignment = Compile("program Start;\r\n{$PACKRECORDS 3}\r\nbegin\r\nend.\r\n", true);
    EXPECT_FALSE(alignment.compiled);
    // The refused directive is on the second line of the source.
    EXPECT_EQ(alignment.row, 2);
    EXPECT_EQ(KindOfLine(alignment.logText), MessageKind::Error) << alignment.logText;
}

} // namespace
