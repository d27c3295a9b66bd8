#pragma once

#include <chrono>
#include <functional>
#include <future>
#include <string>

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

// Files that are not what a reader expects of a name: a FIFO that nobody
// writes (an open for reading waits for a writer for ever) and a link to a
// device that never ends.
inline void MakeFifo(const std::string& path) { ASSERT_EQ(mkfifo(path.c_str(), 0600), 0) << path; }
inline void MakeLinkToZero(const std::string& path) { ASSERT_EQ(symlink("/dev/zero", path.c_str()), 0) << path; }

// Runs action on a thread of its own and fails when it has not ended within
// timeoutMs. A FIFO at fifoPath, where the action may hang in its open, is then
// opened for writing, which lets that open go on, so the test ends either way.
inline void ExpectEndsSoon(const std::function<void()>& action, const std::string& fifoPath, int timeoutMs = 5000)
{
    std::future<void> done = std::async(std::launch::async, action);
    if (done.wait_for(std::chrono::milliseconds(timeoutMs)) == std::future_status::ready) {
        done.get();
        return;
    }
    ADD_FAILURE() << "still waiting after " << timeoutMs << " ms on " << fifoPath;
    const int writer = open(fifoPath.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    done.wait();
    if (writer >= 0)
        close(writer);
}
