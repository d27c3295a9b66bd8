/*
 * Creates a skeleton for a range of awkward file names, checks the program line made from each
 * name, and compiles the result. CreateSourceTemplate and CompileSourceFile both work on the
 * global SourceFileName, so it is set before either runs.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "commands/compile.h"
#include "commands/source_files.h"
#include "e2e/fpc_work_folder.h"
#include "globals/GlobalVar.h"
#include "support/scripted_toolkit.h"

namespace {

using NewSkeletonWithFpc = FpcWorkFolder;

// Whatever the file is called, fpc's first complaint about a new skeleton is
// the blank declaration the pupil is to fill in, never the program line.
TEST_F(NewSkeletonWithFpc, TheProgramLineCompilesWhateverTheFileIsCalled)
{
    struct Case { std::string fileName, programLine; };
    // Polish letters lose their marks, other unusable characters become one underscore each, and
    // dots stay as separators. A part that starts with a digit gets a leading underscore, a
    // reserved word a trailing one.
    const std::vector<Case> cases{
        {"Start.pas", "program Start;"},
        {"Żółw_ćwiczenie.pas", "program Zolw_cwiczenie;"},
        {"ZAŻÓŁĆ GĘŚLĄ JAŹŃ.pas", "program ZAZOLC_GESLA_JAZN;"},
        {"1 zadanie.pas", "program _1_zadanie;"},
        {"zadanie-2 (kopia).pas", "program zadanie_2__kopia_;"},
        {"a.b.pas", "program a.b;"},
        {"lekcja 3.zad 1.pas", "program lekcja_3.zad_1;"},
        {"x.1.pas", "program x._1;"},
        {"begin.pas", "program begin_;"},
        {"Program.pas", "program Program_;"},
        {"ü€.pas", "program __;"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fileName);
        ScriptedToolkit ui;
        SourceFileName = c.fileName;
        CreateSourceTemplate();
        const std::string skeleton = work.Read(c.fileName);
        EXPECT_EQ(skeleton.substr(0, skeleton.find("\r\n")), c.programLine);
        CompileSourceFile();
        ASSERT_EQ(ui.boxes.size(), 1u);
        EXPECT_EQ(ui.boxes[0].text,
                  "Błąd(wiersz:2,kolumna:6) Komunikat:  Syntax error, \"identifier\" expected but \":\" found");
    }
    // The lines with their CR LF take 16, 10, 7, 2 and 6 bytes, 41 together.
    EXPECT_EQ(work.Read("Start.pas").size(), 41u);
}

} // namespace
