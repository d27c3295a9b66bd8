#include "platform/display.h"

#include <cstdlib>
#include <initializer_list>

namespace platform {

bool DisplayAvailable()
{
    // A platform chosen by hand (offscreen, vnc) needs no display server.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"}) {
        const char* value = std::getenv(name);
        if (value && *value)
            return true;
    }
    return false;
}

} // namespace platform
