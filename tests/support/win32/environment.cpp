#include "support/environment.h"

#include <stdlib.h>
#include <windows.h>

// The runtime's copy (getenv) and the process's own (what a started program
// inherits) are kept apart on Windows; both are set.
void SetEnvironment(const std::string& name, const std::optional<std::string>& value)
{
    _putenv_s(name.c_str(), value ? value->c_str() : "");
    SetEnvironmentVariableA(name.c_str(), value ? value->c_str() : nullptr);
}
