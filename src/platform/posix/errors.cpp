#include "platform/errors.h"

#include <cerrno>
#include <cstring>

namespace platform {

int LastOsErrorCode() { return errno; }

// The C library's texts name no file.
std::string SystemErrorText(int code, const std::string&)
{
    char buffer[256];
    // The GNU strerror_r may return a static text instead of filling buffer.
    return strerror_r(code, buffer, sizeof buffer);
}

// The messages the user sees are those of the Windows codes, so errno is
// mapped onto the Windows code that means the same. Codes that have no fixed
// message map onto their nearest Windows relative, so the number still tells
// the kind of failure: EIO 29 (write fault), EBADF 6 (invalid handle), EEXIST
// 80 (file exists), EBUSY and ETXTBSY 32 (sharing violation), EINVAL 87
// (invalid parameter), EFBIG 223 (file too large); anything else 31 (general
// failure).
int InOutCodeFromSystem(int code)
{
    switch (code) {
    case 0: return 0;
    case ENOENT: return 2;
    case ENOTDIR:
    case ENAMETOOLONG: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR: return 5;
    case ENOSPC:
    case EDQUOT: return 101;
    case EIO: return 29;
    case EBADF: return 6;
    case EEXIST: return 80;
    case EBUSY:
    case ETXTBSY: return 32;
    case EINVAL: return 87;
    case EFBIG: return 223;
    default: return 31;
    }
}

bool IsWriteRefused(int code) { return code == EACCES || code == EPERM || code == EROFS || code == EISDIR; }

} // namespace platform
