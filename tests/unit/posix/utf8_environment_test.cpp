/*
 * Checks how a list of NAME=value strings is changed so that its character type is UTF-8. The
 * variable that counts is LC_ALL, then LC_CTYPE, then LANG, with an empty LC_ALL passed over. A
 * list already in UTF-8 comes back as it was.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/posix/utf8_environment.h"

using Variables = std::vector<std::string>;

namespace {

TEST(PosixUtf8Environment, OnlyALocaleThatIsNotUtf8IsChanged)
{
    struct Case { const char* name; Variables before, after; };
    // A LANG that is not UTF-8 stays and gets LC_CTYPE=C.UTF-8 appended, which outranks it; an
    // LC_CTYPE or LC_ALL that decides is replaced where it stands. The code set is read between
    // the dot and an @, so pl_PL@utf8 has none, and names are compared up to the equals sign,
    // which keeps LC_ALLX apart.
    for (const Case& c : std::vector<Case>{
             {"nothing set", {"HOME=/home/u"}, {"HOME=/home/u", "LC_CTYPE=C.UTF-8"}},
             {"LANG=C", {"LANG=C"}, {"LANG=C", "LC_CTYPE=C.UTF-8"}},
             {"LANG=POSIX", {"LANG=POSIX"}, {"LANG=POSIX", "LC_CTYPE=C.UTF-8"}},
             {"LANG without a code set", {"LANG=pl_PL"}, {"LANG=pl_PL", "LC_CTYPE=C.UTF-8"}},
             {"LANG in ISO 8859-2", {"LANG=pl_PL.ISO-8859-2"}, {"LANG=pl_PL.ISO-8859-2", "LC_CTYPE=C.UTF-8"}},
             {"LANG in UTF-8", {"LANG=pl_PL.UTF-8"}, {"LANG=pl_PL.UTF-8"}},
             {"utf8 spelled short", {"LANG=pl_PL.utf8"}, {"LANG=pl_PL.utf8"}},
             {"with a modifier", {"LANG=sr_RS.UTF-8@latin"}, {"LANG=sr_RS.UTF-8@latin"}},
             {"a modifier is no code set", {"LANG=pl_PL@utf8"}, {"LANG=pl_PL@utf8", "LC_CTYPE=C.UTF-8"}},
             {"LC_CTYPE before LANG", {"LANG=C", "LC_CTYPE=pl_PL.UTF-8"}, {"LANG=C", "LC_CTYPE=pl_PL.UTF-8"}},
             {"LC_CTYPE replaced in place", {"LC_CTYPE=C", "LANG=pl_PL.UTF-8"}, {"LC_CTYPE=C.UTF-8", "LANG=pl_PL.UTF-8"}},
             {"an empty LC_ALL counts as unset", {"LC_ALL=", "LANG=C"}, {"LC_ALL=", "LANG=C", "LC_CTYPE=C.UTF-8"}},
             {"LC_ALL in UTF-8", {"LC_ALL=pl_PL.UTF-8", "LC_CTYPE=C"}, {"LC_ALL=pl_PL.UTF-8", "LC_CTYPE=C"}},
             {"LC_ALL overrides everything", {"LC_ALL=C", "LANG=pl_PL.UTF-8"}, {"LC_ALL=C.UTF-8", "LANG=pl_PL.UTF-8"}},
             {"a name that only begins alike", {"LC_ALLX=C", "LANG=C"}, {"LC_ALLX=C", "LANG=C", "LC_CTYPE=C.UTF-8"}}})
        EXPECT_EQ(platform::WithUtf8CharacterType(c.before), c.after) << c.name;
}

} // namespace
