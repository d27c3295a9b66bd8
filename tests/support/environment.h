#pragma once

#include <optional>
#include <string>

// Sets, or for nullopt removes, a variable of this process's environment.
void SetEnvironment(const std::string& name, const std::optional<std::string>& value);

// Sets (or, for nullopt, unsets) an environment variable for one scope.
class ScopedVariable {
public:
    ScopedVariable(const char* name, const std::optional<std::string>& value);
    ~ScopedVariable();
    ScopedVariable(const ScopedVariable&) = delete;
    ScopedVariable& operator=(const ScopedVariable&) = delete;

private:
    std::string name_;
    std::optional<std::string> old_;
};
