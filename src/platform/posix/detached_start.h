#pragma once

#include <string>
#include <vector>

namespace platform {

// As StartDetached, with exactly this environment ("NAME=value" each) in
// place of Durvan's own.
void StartDetachedWithEnvironment(const std::string& program, const std::vector<std::string>& arguments,
                                  const std::string& workDir, const std::vector<std::string>& environment);

} // namespace platform
