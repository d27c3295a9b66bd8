#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/compile.h"
#include "commands/compile_log.h"
#include "commands/message_kind.h"
#include "globals/GlobalVar.h"
#include "report/report_text.h"
#include "report/shown_error.h"
#include "support/fresh_globals.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

namespace {

// Both languages of the compiler's words, and the words where they are no
// kind: in a file name, an option, or a message of another kind.
TEST(KindWord, TheCompilersWordInEitherLanguageAndNothingElse)
{
    struct Case {
        std::string line;
        MessageKind kind;
        std::string word;
    };
    for (const Case& c : std::vector<Case>{
             {"10000002:Start.pas(4,3) B\xC5\x82\xC4\x85" "d: Nie odnaleziono identyfikatora x", MessageKind::Error,
              "B\xC5\x82\xC4\x85" "d"},
             {"10000001:Start.pas(7) B\xC5\x82\xC4\x85" "d krytyczny: Napotkano 2 b\xC5\x82\xC4\x99" "d\xC3\xB3w",
              MessageKind::Fatal, "B\xC5\x82\xC4\x85" "d krytyczny"},
             {"10000001:B\xC5\x82\xC4\x85" "d krytyczny: Compilation aborted", MessageKind::Fatal,
              "B\xC5\x82\xC4\x85" "d krytyczny"},
             {"10000008:Start.pas(4,12) Ostrze\xC5\xBC" "enie: Zmienna a", MessageKind::Warning,
              "Ostrze\xC5\xBC" "enie"},
             {"10000010:Start.pas(3,5) Nota: Lokalna zmienna Fatality nieu\xC5\xBC" "ywana", MessageKind::Note, "Nota"},
             {"10000020:Start.pas(1,1) Podpowied\xC5\xBA: x", MessageKind::Hint, "Podpowied\xC5\xBA"},
             {"10000002:Start.pas(3,3) Error: Identifier not found \"x\"", MessageKind::Error, "Error"},
             {"Start.pas(12,7) Fatal: Unexpected end of file", MessageKind::Fatal, "Fatal"},
             {"Fatal: Compilation aborted", MessageKind::Fatal, "Fatal"},
             {"10000001:Fatal.pas(1,9) Fatal: named so", MessageKind::Fatal, "Fatal"},
             // The word in a name or an option line is no kind.
             {"00020000:Handling option \"Fatal.pas\"", MessageKind::None, ""},
             {"00001000:Compiling Fatal.pas", MessageKind::None, ""},
             {"10000010:Start.pas(3,5) Note: Local variable \"Fatality\" not used", MessageKind::Note, "Note"},
             // A name that reads like a message: the level prefix says what the line is.
             {"00001000:Compiling a(1) Fatal: b.pas", MessageKind::None, ""},
             {"00008000:Fatal: b.pas... found", MessageKind::None, ""},
             {"10000002:a(1) Fatal: b.pas(3,4) Error: x", MessageKind::Error, "Error"},
             {"10000010:Start.pas(3,5) B\xC5\x82\xC4\x85" "d: a note's level", MessageKind::None, ""},
             // A line cut off while written has no kind.
             {"10000001:Start.pas(4,1) Fat", MessageKind::None, ""},
             // fpc cuts a name of 251 letters and its position short at 255 bytes.
             {"10000001:aaaa.pasFatal: Syntax error", MessageKind::Fatal, "Fatal"},
             {"10000002:aaaa.pasB\xC5\x82\xC4\x85" "d: x", MessageKind::Error, "B\xC5\x82\xC4\x85" "d"},
             // The words of another encoding than the message file's are not the compiler's.
             {"10000002:Start.pas(4,3) B\x88\xA5" "d: CP852", MessageKind::None, ""},
             {"10000002:Start.pas(4,3) Blad: no letters", MessageKind::None, ""},
         }) {
        const KindWord found = FindKindWord(c.line);
        EXPECT_EQ(found.kind, c.kind) << c.line;
        EXPECT_EQ(std::string(found.word), c.word) << c.line;
    }
}

// The report reads a Polish log as it reads an English one: its message
// lines and kinds, and the line the box showed, also where a source's
// Windows-1250 text makes the line no UTF-8.
TEST(KindWord, TheReportFindsThePolishMessagesAndTheLineTheBoxShowed)
{
    ResetGlobalPaths();
    TempFolder work;
    WorkDir = work.path();
    const std::string log = ReadWholeFile(std::string(DURVAN_FIXTURES) + "/logs/fpc_polish_two_errors.txt") +
                            "10000008:Start.pas(9,1) Ostrze\xC5\xBC" "enie: '\xB9'\n";
    work.Write("fpcdebug.txt", log);
    ScriptedToolkit ui;
    EXPECT_EQ(CheckCompileLog(CompilerRun::Failed), OutcomePosition);
    const report::ReportText text(log);
    ASSERT_EQ(text.MessageCount(), 5u);
    std::vector<MessageKind> kinds;
    for (std::size_t message = 0; message < text.MessageCount(); ++message)
        kinds.push_back(text.Kind(text.MessageLine(message)));
    EXPECT_EQ(kinds, (std::vector{MessageKind::Error, MessageKind::Error, MessageKind::Fatal, MessageKind::Fatal,
                                  MessageKind::Warning}));
    const std::size_t shown = report::LineTheBoxShowed(text, {ShownCompileError.logLine, ShownCompileError.logText});
    ASSERT_NE(shown, report::ReportText::None);
    EXPECT_EQ(text.LineBytes(shown), "10000002:Start.pas(4,3) B\xC5\x82\xC4\x85" "d: Nie odnaleziono identyfikatora x");
    EXPECT_EQ(text.NextMessage(shown), shown + 1);
    ResetGlobalPaths();
}

} // namespace
