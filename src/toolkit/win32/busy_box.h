#pragma once

#include <string>

#include "toolkit/toolkit.h"

// Waits for the process to end. The windows keep painting but take no input;
// after showAfterMs a box "Kompilacja..." names the source file, counts the
// seconds and offers "Przerwij", which stops the process.
toolkit::ProcessWaitResult WaitWithBusyBox(platform::WatchedProcess& process, const std::string& sourceName,
                                           int limitMs, int showAfterMs);
