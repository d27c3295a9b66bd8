/*
 * Runs the start-up preparation and turns a standard exception from it into an error box and a
 * false result. A user configuration that was passed over brings only a warning, and the result is
 * still true.
 */
#include "globals/startup_error.h"

#include <cstdint>
#include <cstdio>

#include "globals/config_file.h"
#include "globals/startup.h"
#include "platform/errors.h"
#include "platform/paths.h"
#include "platform/system.h"
#include "toolkit/error_box.h"
#include "toolkit/toolkit.h"

namespace {

std::string ExceptionClassName(const std::exception& error)
{
    if (dynamic_cast<const platform::InOutError*>(&error))
        return "EInOutError";
    if (dynamic_cast<const platform::OsError*>(&error))
        return "EOSError";
    return "Exception";
}

} // namespace

std::string StartupErrorText(const std::exception& error)
{
    // The format pads to at least eight digits, so 0x4A10 becomes 00004A10; a 64-bit address needs
    // sixteen, which the buffer holds.
    char address[32];
    std::snprintf(address, sizeof address, "%08llX",
                  static_cast<unsigned long long>(reinterpret_cast<std::uintptr_t>(&PrepareWorkDir)));
    return "Exception " + ExceptionClassName(error) + " in module " +
           platform::FileNamePart(platform::ExecutablePath()) + " at " + address + ".\n" +
           toolkit::ErrorBoxText(error.what());
}

bool PrepareWorkDirOrExplain()
{
    try {
        PrepareWorkDir();
        // LoadConfig sets this text inside PrepareWorkDir, so it is read only afterwards.
        if (!UserConfigPassedOver().empty())
            toolkit::WarningMessage(UserConfigPassedOver(), " Konfiguracja");
        return true;
    } catch (const std::exception& error) {
        toolkit::UI().MessageBox(StartupErrorText(error), "Application Error", toolkit::StopBox);
        return false;
    }
}
