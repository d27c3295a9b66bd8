/*
 * Pins how a system error code becomes an exception with its text, and how it is turned into the
 * number of a runtime input/output error, for the codes in the table and for those outside it.
 */
#include <cerrno>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/errors.h"

TEST(PosixErrors, OsErrorCarriesCodeAndSystemText)
{
    const platform::OsError error(EACCES);
    EXPECT_EQ(error.code(), EACCES);
    EXPECT_EQ(std::string(error.what()),
              "System Error.  Code: " + std::to_string(EACCES) + ".\r\n" + std::strerror(EACCES));
    EXPECT_EQ(platform::SystemErrorText(ENOENT), std::strerror(ENOENT));
    // Code 0 means that the system named no error, so the message carries neither a number nor a
    // system text.
    EXPECT_EQ(platform::OsErrorMessage(0), "A call to an OS function failed");
}

TEST(PosixErrors, SystemCodesMapOntoTheRuntimeCodes)
{
    // The name tells the failing row: EACCES, EPERM, EROFS and EISDIR all give 5.
    struct Case { int system, runtime; const char* name; };
    for (const Case& c : std::vector<Case>{
             {ENOENT, 2, "ENOENT"},
             {ENOTDIR, 3, "ENOTDIR"},
             {ENAMETOOLONG, 3, "ENAMETOOLONG"},
             {EMFILE, 4, "EMFILE"},
             {ENFILE, 4, "ENFILE"},
             {EACCES, 5, "EACCES"},
             {EPERM, 5, "EPERM"},
             {EROFS, 5, "EROFS"},
             {EISDIR, 5, "EISDIR"},
             {ENOSPC, 101, "ENOSPC"},
             {EDQUOT, 101, "EDQUOT"},
             {EIO, 29, "EIO"},
         }) {
        EXPECT_EQ(platform::InOutCodeFromSystem(c.system), c.runtime) << c.name;
    }
    // Every other failure keeps a number of its own, never a fixed text that
    // would tell the user something false.
    const std::set<int> named = {2, 3, 4, 5, 100, 101, 106};
    // EIO, for one, gives 29, which is outside the set. Zero is excluded as well, since it would
    // read as success.
    for (int code : {EIO, EBADF, EEXIST, EINVAL, EFBIG, EBUSY, ETXTBSY, EFAULT, ENXIO, ELOOP, EAGAIN}) {
        EXPECT_EQ(named.count(platform::InOutCodeFromSystem(code)), 0u) << std::strerror(code);
        EXPECT_NE(platform::InOutCodeFromSystem(code), 0) << std::strerror(code);
    }
}
