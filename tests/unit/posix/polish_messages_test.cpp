#include <string>

#include <sys/stat.h>

#include <gtest/gtest.h>

#include "commands/polish_messages.h"
#include "globals/GlobalVar.h"
#include "support/fresh_globals.h"
#include "support/temp_folder.h"

namespace {

// The message file sets what compiles: in a folder others may write, another
// user could swap its levels, so the compiler keeps its own messages there.
class PosixPolishMessageFile : public FreshGlobals {};

TEST_F(PosixPolishMessageFile, NotUsedWhereSomeoneElseCouldChangeIt)
{
    TempFolder compiler, user;
    compiler.MakeFolder("msg");
    compiler.Write("msg/errore.msg", "general_i_error=01013_I_Error:\n");
    compiler.Write("msg/errorpli.msg", "# CodePage 28592\ngeneral_i_error=01013_I_B\xB3\xB1" "d:\n");
    compiler.Write("fpc", "");
    user.MakeFolder("private");
    UserFilesDir = user.File("private/durvan/");
    EXPECT_EQ(PolishMessageFile(compiler.File("fpc")).rfind(UserFilesDir, 0), 0u);

    user.MakeFolder("shared");
    ASSERT_EQ(chmod(user.File("shared").c_str(), 0777), 0);
    UserFilesDir = user.File("shared/durvan/");
    EXPECT_EQ(PolishMessageFile(compiler.File("fpc")), "");
}

} // namespace
