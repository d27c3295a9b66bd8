/*
 * Waits on a handle opened from the process id; an id that cannot be opened counts as ended.
 */
#include "support/process_probe.h"

#include <windows.h>

bool ProcessEnds(int processId, int timeoutMs)
{
    HANDLE process = OpenProcess(SYNCHRONIZE, FALSE, static_cast<DWORD>(processId));
    if (!process)
        return true;
    const bool ended = WaitForSingleObject(process, static_cast<DWORD>(timeoutMs)) == WAIT_OBJECT_0;
    CloseHandle(process);
    return ended;
}
