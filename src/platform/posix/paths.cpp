/*
 * Fixes the native path conventions to POSIX, with '/' as separator.
 */
#include "platform/paths.h"

namespace platform {

PathStyle NativePathStyle() { return PathStyle::Posix; }
char NativeSeparator() { return '/'; }

} // namespace platform
