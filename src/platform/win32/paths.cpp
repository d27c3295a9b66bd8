/*
 * Selects Windows path rules and the backslash as native separator.
 */
#include "platform/paths.h"

namespace platform {

PathStyle NativePathStyle() { return PathStyle::Windows; }
char NativeSeparator() { return '\\'; }

} // namespace platform
