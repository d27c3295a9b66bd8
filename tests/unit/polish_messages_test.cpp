/*
 * Checks how a compiler's English message file is merged with a Polish one, first as text in
 * memory, then as a file on disk. The merge tests pass both texts to MergePolishMessages and
 * compare the result line by line through Entries, which drops the leading comment line. One of
 * them runs on an installed compiler's real files and is skipped where there are none. The later
 * tests build small folder trees to find the message folder, and then to make, reuse and renew the
 * merged file in the user's folder, whose path is the global UserFilesDir.
 */
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/message_file_merge.h"
#include "commands/polish_messages.h"
#include "globals/GlobalVar.h"
#include "platform/system.h"
#include "support/fresh_globals.h"
#include "support/native_path.h"
#include "support/temp_folder.h"

namespace {

// Polish texts after this header are ISO 8859-2 bytes: \xB3 is the letter that comes out in UTF-8
// as \xC5\x82.
const std::string Iso = "# CodePage 28592\n";

// Only text ended by a newline counts as a line: "a\nb" gives just "a", and empty text gives no
// lines. A CR before the newline stays in the line.
std::vector<std::string> Lines(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end = text.find('\n'); end != std::string::npos; end = text.find('\n', start)) {
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return lines;
}

// The merged file's entry lines, without its first (comment) line.
std::vector<std::string> Entries(const std::optional<std::string>& merged)
{
    // ASSERT_TRUE cannot be used in a function that returns a value, so a missing result is
    // recorded as a failure and goes on as an empty list.
    EXPECT_TRUE(merged);
    std::vector<std::string> lines = merged ? Lines(*merged) : std::vector<std::string>();
    EXPECT_FALSE(lines.empty());
    if (!lines.empty()) {
        EXPECT_EQ(lines[0].rfind("# ", 0), 0u);
        lines.erase(lines.begin());
    }
    return lines;
}

// Each English entry against a Polish one: the Polish text only where
// nothing but the text differs.
TEST(MergePolishMessages, PolishTextOnlyWhereNameNumberLevelAndPlaceholdersMatch)
{
    struct Case {
        std::string what, english, polish, merged;
    };
    // The case with eight such letters comes to 14 + 239 + 16 = 269 bytes in UTF-8, so it keeps
    // the English text; one letter gives 14 + 239 + 2 = 255 and is still taken.
    const std::string longPolish(239, 'a');  // with "a_e_b=01100_E_" and one two-byte letter, 255 bytes
    // Some literals are cut in two, as in "\xB1" "d", because a hex escape takes in every hex
    // digit after it, and d is one.
    for (const Case& c : std::vector<Case>{
             {"all the same", "sym_e_id_not_found=05000_E_Identifier not found \"$1\"",
              "sym_e_id_not_found=05000_E_Nie odnaleziono identyfikatora $1",
              "sym_e_id_not_found=05000_E_Nie odnaleziono identyfikatora $1"},
             {"a level the Polish file lowers", "parser_e_packrecords=02050_E_Illegal record alignment specifier",
              "parser_e_packrecords=02050_W_Z\xB3y rozmiar", "parser_e_packrecords=02050_E_Illegal record alignment specifier"},
             {"off by default in one only", "type_w_cast=04014_-W_Explicit cast", "type_w_cast=04014_W_Rzutowanie",
              "type_w_cast=04014_-W_Explicit cast"},
             {"a number that now means another message", "unit_f_x=10022_F_Can't find unit $1",
              "unit_f_x=10021_F_Nie znaleziono modu\xB3u $1", "unit_f_x=10022_F_Can't find unit $1"},
             {"a placeholder missing", "general_i_lines=01008_I_$1 lines compiled, $2 sec$3",
              "general_i_lines=01008_I_$1 linii w $2 sek", "general_i_lines=01008_I_$1 lines compiled, $2 sec$3"},
             {"a placeholder more", "a_e_b=01100_E_Bad $1", "a_e_b=01100_E_Z\xB3y $1 $2", "a_e_b=01100_E_Bad $1"},
             {"placeholders in another order", "a_e_b=01100_E_$1 and $2", "a_e_b=01100_E_$2 i $1",
              "a_e_b=01100_E_$2 i $1"},
             {"no Polish entry", "scan_e_new=02099_E_Something new", "scan_e_old=02098_E_Co\xB6 starego",
              "scan_e_new=02099_E_Something new"},
             {"an entry of two levels", "exec_e_x=09000_EL_Linker failed", "exec_e_x=09000_EL_B\xB3\xB1" "d linkera",
              "exec_e_x=09000_EL_B\xC5\x82\xC4\x85" "d linkera"},
             {"level words", "general_i_fatal=01012_I_Fatal:", "general_i_fatal=01012_I_B\xB3\xB1" "d krytyczny:",
              "general_i_fatal=01012_I_B\xC5\x82\xC4\x85" "d krytyczny:"},
             {"a level word the log is not read by", "general_i_error=01013_I_Error:", "general_i_error=01013_I_B\xB3\xB1" "d",
              "general_i_error=01013_I_Error:"},
             {"a line too long for the compiler in UTF-8", "a_e_b=01100_E_Long", "a_e_b=01100_E_" + longPolish + "\xB3\xB3\xB3\xB3\xB3\xB3\xB3\xB3",
              "a_e_b=01100_E_Long"},
             {"the longest line the compiler reads whole", "a_e_b=01100_E_Long",
              "a_e_b=01100_E_" + longPolish + "\xB3",
              "a_e_b=01100_E_" + longPolish + "\xC5\x82"},
             {"an empty Polish text", "a_e_b=01100_E_Text", "a_e_b=01100_E_", "a_e_b=01100_E_Text"},
         }) {
        EXPECT_EQ(Entries(MergePolishMessages(c.english + "\n", Iso + c.polish + "\n")), std::vector{c.merged}) << c.what;
    }
}

// The same letter has another byte in each code page, \xB3 in 28592 and \x88 in 852, and both must
// end as \xC5\x82.
TEST(MergePolishMessages, BothPolishCodePagesGiveTheSameUtf8AndAnyOtherNothing)
{
    const std::string english = "general_i_error=01013_I_Error:\ngeneral_i_hint=01016_I_Hint:\n";
    const std::vector<std::string> polish{"general_i_error=01013_I_B\xC5\x82\xC4\x85" "d:",
                                          "general_i_hint=01016_I_Podpowied\xC5\xBA:"};
    EXPECT_EQ(Entries(MergePolishMessages(english, "# CodePage 28592\ngeneral_i_error=01013_I_B\xB3\xB1" "d:\n"
                                                   "general_i_hint=01016_I_Podpowied\xBC:\n")),
              polish);
    // CR LF lines, as on Windows.
    EXPECT_EQ(Entries(MergePolishMessages(english, "# CodePage 852\r\ngeneral_i_error=01013_I_B\x88\xA5" "d:\r\n"
                                                   "general_i_hint=01016_I_Podpowied\xAB:\r\n")),
              polish);
    // With no code page line, or one naming another page, the result is no text at all rather than
    // a copy of the English entries.
    for (const std::string& header : {"", "# CodePage 1250\n", "# CodePage 65001\n"})
        EXPECT_FALSE(MergePolishMessages(english, header + "general_i_error=01013_I_B\xB3\xB1" "d:\n")) << header;
}

// Multi-line entries stay English and whole; what the compiler skips goes,
// the English file's code page with it, so that nothing converts the texts.
TEST(MergePolishMessages, MultiLineEntriesStayWholeAndCommentsGo)
{
    // The # line inside the brackets is text of the entry and must survive, as must the blank line
    // there, while the same kinds of line outside are dropped.
    const std::string english = "#\n# CodePage 20127\n% a TeX note\n\n"
                                "option_logo=11023_[\nFree Pascal $FPCVERSION\n# kept inside\n\n]\n"
                                "general_i_note=01015_I_Note:\n; old\n";
    // The bracketed Polish text holds a line that looks like general_i_note. Taking it for an
    // entry would bring in the wrong text; the real one follows the closing bracket.
    const std::string polish = Iso + "option_logo=11023_[\ngeneral_i_note=01015_I_Fa\xB3szywa\n]\n"
                                     "general_i_note=01015_I_Nota:\n";
    EXPECT_EQ(Entries(MergePolishMessages(english, polish)),
              (std::vector<std::string>{"option_logo=11023_[", "Free Pascal $FPCVERSION", "# kept inside", "", "]",
                                        "general_i_note=01015_I_Nota:"}));
}

const std::string DebianMessages = "/usr/lib/x86_64-linux-gnu/fpc/3.2.2/msg/";

// The compiler's real files: every English entry with its number and level,
// in its order, Polish where the rule allows it.
TEST(MergePolishMessages, TheRealFilesKeepEveryEnglishEntryNumberAndLevel)
{
    const std::string english = ReadWholeFile(DebianMessages + "errore.msg");
    const std::string polish = ReadWholeFile(DebianMessages + "errorpli.msg");
    if (english.empty() || polish.empty())
        GTEST_SKIP() << "no message files in " << DebianMessages;
    const std::vector<std::string> merged = Entries(MergePolishMessages(english, polish));
    // "name=NNNNN_LEVEL_" of each line that is an entry of the English file.
    auto heads = [](const std::vector<std::string>& lines) {
        std::vector<std::string> found;
        bool inBlock = false;
        for (const std::string& line : lines) {
            // Text inside brackets may hold an equals sign, so it is passed over until a line that
            // is exactly ].
            if (inBlock) {
                inBlock = line != "]";
                continue;
            }
            const std::size_t equals = line.find('=');
            if (line.empty() || line[0] == '#' || line[0] == '%' || equals == std::string::npos)
                continue;
            inBlock = line.ends_with("_[");
            // The search for the last underscore starts two places after the one behind the
            // number. In type_w_cast=04014_-W_Explicit cast that one is at 17, the search from 19
            // finds 20, and the head is type_w_cast=04014_-W_.
            found.push_back(line.substr(0, line.find('_', line.find('_', equals) + 2) + 1));
        }
        return found;
    };
    const std::vector<std::string> englishHeads = heads(Lines(english));
    EXPECT_EQ(heads(merged), englishHeads);
    // Two empty lists would be equal too, so the comparison above means something only if heads
    // found entries.
    EXPECT_GT(englishHeads.size(), 1000u);
    auto has = [&](const std::string& line) { return std::find(merged.begin(), merged.end(), line) != merged.end(); };
    EXPECT_TRUE(has("sym_e_id_not_found=05000_E_Nie odnaleziono identyfikatora $1"));
    EXPECT_TRUE(has("general_i_error=01013_I_B\xC5\x82\xC4\x85" "d:"));
    // Polish only as a warning there, an error here: it stays the compiler's own.
    EXPECT_TRUE(has("scan_e_illegal_pack_records=02015_E_Illegal record alignment specifier \"$1\""));
    for (const std::string& line : merged)
        EXPECT_LE(line.size(), 255u) << line;
}

// The layouts the compiler's message folder is found in.
TEST(CompilerMessageFolder, BesideTheCompilerOrTwoLevelsUp)
{
    TempFolder root;
    const std::string exe = NativeExecutableName("");
    const std::string sep(1, platform::NativeSeparator());
    root.MakeFolder("win");
    root.MakeFolder("win" + sep + "bin");
    root.MakeFolder("win" + sep + "bin" + sep + "x86_64-win64");
    root.MakeFolder("win" + sep + "msg");
    root.Write("win" + sep + "msg" + sep + "errore.msg", "x");
    const std::string driver = "win" + sep + "bin" + sep + "x86_64-win64" + sep + "fpc" + exe;
    root.Write(driver, "");
    root.Write("win" + sep + "bin" + sep + "x86_64-win64" + sep + "ppcx64" + exe, "");
    // Two levels up from win/bin/x86_64-win64 is win, whose msg folder is the answer. The path is
    // expected with a separator at its end.
    EXPECT_EQ(CompilerMessageFolder(root.File(driver)), root.File("win" + sep + "msg" + sep));

    root.MakeFolder("ver");
    root.MakeFolder("ver" + sep + "msg");
    root.Write("ver" + sep + "msg" + sep + "errore.msg", "x");
    root.Write("ver" + sep + "ppcx64" + exe, "");
    EXPECT_EQ(CompilerMessageFolder(root.File("ver" + sep + "ppcx64" + exe)), root.File("ver" + sep + "msg" + sep));

    // A msg folder without the English file, or none: nothing.
    root.MakeFolder("bare");
    root.MakeFolder("bare" + sep + "msg");
    root.Write("bare" + sep + "msg" + sep + "errorpl.msg", "x");
    root.Write("bare" + sep + "fpc" + exe, "");
    EXPECT_EQ(CompilerMessageFolder(root.File("bare" + sep + "fpc" + exe)), "");
    EXPECT_EQ(CompilerMessageFolder(""), "");
}

// Sets up a compiler folder with a msg folder of one-entry files, and a separate folder for the
// user. Tests rewrite the files in place to play a changed or broken compiler.
class PolishMessageFileIn : public FreshGlobals {
protected:
    void SetUp() override
    {
        // The base setup comes first, so that it cannot undo the value given to UserFilesDir
        // below.
        FreshGlobals::SetUp();
        const std::string sep(1, platform::NativeSeparator());
        compilerFolder.MakeFolder("msg");
        compilerFolder.Write("msg" + sep + "errore.msg", "general_i_error=01013_I_Error:\n");
        compilerFolder.Write("msg" + sep + "errorpli.msg", Iso + "general_i_error=01013_I_B\xB3\xB1" "d:\n");
        compiler = compilerFolder.File(NativeExecutableName("fpc"));
        // An empty file is enough to stand for the compiler. Write takes a name inside the folder,
        // hence the cut from the full path.
        compilerFolder.Write(platform::FileNamePart(compiler), "");
        polishFile = compilerFolder.File("msg" + sep + "errorpli.msg");
        // The durvan folder is only named here, not made, so making it is left to
        // PolishMessageFile.
        UserFilesDir = user.path() + "durvan" + sep;
    }

    TempFolder compilerFolder, user;
    std::string compiler, polishFile;
};

TEST_F(PolishMessageFileIn, MadeOnceAndMadeAgainWhenTheCompilersFilesChange)
{
    const std::string first = PolishMessageFile(compiler);
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(platform::FolderPart(first), UserFilesDir);
    const std::string made = ReadWholeFile(first);
    EXPECT_NE(made.find("general_i_error=01013_I_B\xC5\x82\xC4\x85" "d:\r\n"), std::string::npos) << made;
    EXPECT_EQ(PolishMessageFile(compiler), first);

    // A damaged file of that name is made whole again.
    user.Write("durvan" + std::string(1, platform::NativeSeparator()) + platform::FileNamePart(first), "general_i_error=01013_W_x\r\n");
    // The compiler's files are unchanged, so the path is the same; finding a file there is not
    // enough, its content has to be right as well.
    EXPECT_EQ(PolishMessageFile(compiler), first);
    EXPECT_EQ(ReadWholeFile(first), made);

    // Another compiler's files: another file, and the first stays for whoever reads it.
    compilerFolder.Write("msg" + std::string(1, platform::NativeSeparator()) + "errore.msg",
                         "general_i_error=01013_I_Error:\nsym_e_id_not_found=05000_E_Identifier not found \"$1\"\n");
    compilerFolder.Write("msg" + std::string(1, platform::NativeSeparator()) + "errorpli.msg",
                         Iso + "general_i_error=01013_I_B\xB3\xB1" "d:\nsym_e_id_not_found=05000_E_Nie odnaleziono $1\n");
    const std::string second = PolishMessageFile(compiler);
    ASSERT_FALSE(second.empty());
    // The name has to follow the compiler's files: with one fixed name the new text would replace
    // the first file, which must stay as it was.
    EXPECT_NE(second, first);
    EXPECT_NE(ReadWholeFile(second).find("sym_e_id_not_found=05000_E_Nie odnaleziono $1\r\n"), std::string::npos);
    EXPECT_EQ(ReadWholeFile(first), made);
}

// Each failure gives an empty path, not an exception. What one case breaks is put right before the
// next, so that each fails for its own reason.
TEST_F(PolishMessageFileIn, NothingWhereAPartIsMissing)
{
    // No folder for the user's files.
    const std::string folder = UserFilesDir;
    UserFilesDir.clear();
    EXPECT_EQ(PolishMessageFile(compiler), "");
    UserFilesDir = folder;
    // A compiler without message files.
    TempFolder other;
    other.Write("fpc", "");
    EXPECT_EQ(PolishMessageFile(other.File("fpc")), "");
    // Polish files of a code page that cannot be read.
    compilerFolder.Write("msg" + std::string(1, platform::NativeSeparator()) + "errorpli.msg", "# CodePage 1252\n");
    EXPECT_EQ(PolishMessageFile(compiler), "");
    // The user's folder cannot be made: a file stands in its place.
    compilerFolder.Write("msg" + std::string(1, platform::NativeSeparator()) + "errorpli.msg", Iso + "general_i_error=01013_I_B\xB3\xB1" "d:\n");
    // The name must still be free: had an earlier failed call made the folder, this file could not
    // be written in its place.
    user.Write("durvan", "");
    EXPECT_EQ(PolishMessageFile(compiler), "");
}

} // namespace
