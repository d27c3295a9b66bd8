/*
 * Answers every path with an empty string, without examining it.
 */
#include "platform/settings_trust.h"

namespace platform {

std::string WritableByOthers(const std::string&) { return {}; }

} // namespace platform
