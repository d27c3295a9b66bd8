#pragma once

// True once the process with this id has ended (on POSIX, a zombie waiting
// for a foreign reaper counts as ended), waiting up to timeoutMs.
bool ProcessEnds(int processId, int timeoutMs = 2000);
