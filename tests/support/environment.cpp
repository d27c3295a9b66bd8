/*
 * Keeps a variable's earlier value before replacing it; one that was unset is removed again at
 * scope end.
 */
#include "support/environment.h"

#include <cstdlib>

ScopedVariable::ScopedVariable(const char* name, const std::optional<std::string>& value) : name_(name)
{
    if (const char* old = std::getenv(name))
        old_ = old;
    SetEnvironment(name_, value);
}

ScopedVariable::~ScopedVariable() { SetEnvironment(name_, old_); }
