#pragma once

#include <exception>
#include <string>

// The text of the stop box for an error before the message loop: the
// exception's class, the module, a code address and the message.
std::string StartupErrorText(const std::exception& error);

// PrepareWorkDir, with an error shown in the "Application Error" box; false
// when start-up must stop.
bool PrepareWorkDirOrExplain();
