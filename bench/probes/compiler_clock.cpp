// Stands in for the compiler in the benchmark's clocked sessions: runs the
// compiler named by DURVAN_BENCH_COMPILER with the arguments it was given and
// appends the compiler's start and end (CLOCK_MONOTONIC, ns) to the file named
// by DURVAN_BENCH_COMPILER_CLOCK, so that a click can be told apart from the
// compiler's own run inside it. Linked statically, so that its own start and
// end, which count to the caller, stay small.
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include <spawn.h>
#include <sys/wait.h>
#include <time.h>

extern char** environ;

namespace {

long long NowNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return now.tv_sec * 1000000000LL + now.tv_nsec;
}

} // namespace

int main(int, char** argv)
{
    const char* compiler = std::getenv("DURVAN_BENCH_COMPILER");
    const char* clock = std::getenv("DURVAN_BENCH_COMPILER_CLOCK");
    if (!compiler || !clock)
        return 127;
    argv[0] = const_cast<char*>(compiler);
    const long long start = NowNs();
    pid_t pid = 0;
    if (posix_spawn(&pid, compiler, nullptr, nullptr, argv, environ) != 0)
        return 127;
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    const long long end = NowNs();
    if (FILE* file = std::fopen(clock, "a")) {
        std::fprintf(file, "%lld %lld\n", start, end);
        std::fclose(file);
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
