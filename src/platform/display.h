#pragma once

namespace platform {

// False when the program was started where no window can be shown
// (no X11 or Wayland display on POSIX).
bool DisplayAvailable();

} // namespace platform
