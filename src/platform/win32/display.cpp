/*
 * Reports a display as present on Windows without checking anything.
 */
#include "platform/display.h"

namespace platform {

bool DisplayAvailable() { return true; }

} // namespace platform
