#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/system.h"
#include "support/temp_folder.h"

// Runs a program with its arguments (never through a shell), its output into
// outputFile; true when it ended with status 0.
inline bool RunQuietly(const std::vector<std::string>& args, const std::string& outputFile,
                       const std::string& folder = "")
{
    const pid_t pid = fork();
    if (pid == 0) {
        std::vector<char*> argv;
        for (const std::string& arg : args)
            argv.push_back(const_cast<char*>(arg.c_str()));
        argv.push_back(nullptr);
        if (!folder.empty() && chdir(folder.c_str()) != 0)
            _exit(126);
        if (FILE* out = std::freopen(outputFile.c_str(), "w", stdout))
            dup2(fileno(out), STDERR_FILENO);
        execvp(argv[0], argv.data());
        _exit(127);
    }
    int status = 0;
    return pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// The help reader a first configuration names on this machine: the browser
// that firstConfig finds for the HTML documents, else xdg-open.
inline std::string FirstHelpReader(const std::string& firstConfig, const TempFolder& scratch)
{
    const std::string found = scratch.File("html-viewer");
    if (!RunQuietly({"sh", firstConfig, "--html-viewer"}, found))
        return platform::FindOnPath("xdg-open");
    std::string viewer = ReadWholeFile(found);
    if (!viewer.empty() && viewer.back() == '\n')
        viewer.pop_back();
    return viewer;
}

// The Debian package made from this build folder by CPack, as
// "tools/durvan.sh package" makes it, unpacked into a scratch root with
// dpkg-deb -x; its control files in root/DEBIAN.
struct UnpackedPackage {
    std::string debFile;
    std::string root;     // no final separator
    std::string problem;  // empty when it worked
};

inline UnpackedPackage BuildAndUnpackPackage(const TempFolder& scratch)
{
    UnpackedPackage package;
    const std::string log = scratch.File("cpack.log");
    if (!RunQuietly({DURVAN_CPACK, "-G", "DEB", "-B", scratch.File("deb"), "--config",
                     std::string(DURVAN_BUILD_DIR) + "/CPackConfig.cmake"},
                    log, DURVAN_BUILD_DIR)) {
        package.problem = "cpack failed: " + ReadWholeFile(log);
        return package;
    }
    for (const auto& entry : std::filesystem::directory_iterator(scratch.File("deb")))
        if (entry.path().extension() == ".deb")
            package.debFile = entry.path().string();
    package.root = scratch.File("root");
    if (package.debFile.empty())
        package.problem = "cpack made no .deb: " + ReadWholeFile(log);
    else if (!RunQuietly({"dpkg-deb", "-x", package.debFile, package.root}, log) ||
             !RunQuietly({"dpkg-deb", "-e", package.debFile, package.root + "/DEBIAN"}, log))
        package.problem = "dpkg-deb could not unpack " + package.debFile + ": " + ReadWholeFile(log);
    return package;
}
