/*
 * Polls every 10 ms, looking before checking the deadline, so even a timeout of 0 gets one look.
 */
#include "support/process_probe.h"

#include <cerrno>
#include <chrono>
#include <thread>

#include <signal.h>

#include "support/process_stat.h"

bool ProcessEnds(int processId, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
        // Signal 0 still reaches a zombie, hence the second test.
        if ((kill(processId, 0) != 0 && errno == ESRCH) || ProcessState(processId) == 'Z')
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
}
