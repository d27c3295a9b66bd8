/*
 * Drives the desktop by running xdotool as a child process and reducing its exit code to a bool.
 */
#include "desktop/support/xdotool.h"

#include "support/x/started_program.h"

namespace {

constexpr int XdoToolLimitMs = 10000;

} // namespace

bool XdoTool(const std::vector<std::string>& args)
{
    std::vector<std::string> all{"xdotool"};
    all.insert(all.end(), args.begin(), args.end());
    StartedProgram tool(all);
    return tool.WaitForExit(XdoToolLimitMs) == 0;
}
