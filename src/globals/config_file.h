#pragma once

#include <string>

// The six tool and document paths in "Durvan.par" beside the executable.
void LoadConfig();
// Refuses, with a box, to write values that would read back differently.
void SaveConfig();

// True when the file can hold value as one of its lines: no CR, LF or byte 26.
bool FitsInConfig(const std::string& value);
// The warning box for a path that the file cannot hold.
void ReportUnstorablePath(const std::string& value);
