/*
 * Wraps setenv and unsetenv; an empty string sets the variable, only nullopt removes it.
 */
#include "support/environment.h"

#include <stdlib.h>

void SetEnvironment(const std::string& name, const std::optional<std::string>& value)
{
    if (value)
        setenv(name.c_str(), value->c_str(), 1);
    else
        unsetenv(name.c_str());
}
