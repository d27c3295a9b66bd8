#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/message_kind.h"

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
             {"10000010:Start.pas(3,5) B\xC5\x82\xC4\x85" "d: no error at a note's level", MessageKind::None, ""},
             // The words of another encoding than the message file's are not the compiler's.
             {"10000002:Start.pas(4,3) B\x88\xA5" "d: CP852", MessageKind::None, ""},
             {"10000002:Start.pas(4,3) Blad: no letters", MessageKind::None, ""},
         }) {
        const KindWord found = FindKindWord(c.line);
        EXPECT_EQ(found.kind, c.kind) << c.line;
        EXPECT_EQ(std::string(found.word), c.word) << c.line;
    }
}

} // namespace
