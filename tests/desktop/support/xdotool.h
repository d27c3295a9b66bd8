#pragma once

#include <string>
#include <vector>

// Runs xdotool with these arguments on the test's display; true on success.
bool XdoTool(const std::vector<std::string>& args);
