/*
 * Returns a FirstTools with each path empty, whatever the folder.
 */
#include "platform/first_tools.h"

namespace platform {

FirstTools FindFirstTools(const std::string&) { return {}; }

} // namespace platform
