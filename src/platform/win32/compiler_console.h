#pragma once

namespace platform {

// The one console without a window that the compiler's runs share, so that
// they do not each make one (a conhost per console program started by a window
// program). Made at the first call: a holder program that waits on a pipe only
// Durvan writes to, in a job that ends it with Durvan, and Durvan attached to
// its console. False where any step fails, or where the process has a console
// of its own already: the caller then starts the program without a console
// window as before.
bool UseCompilerConsole();

// True once Durvan is attached to that console: programs that must not land
// in it are given a console of their own.
bool AttachedToCompilerConsole();

} // namespace platform
