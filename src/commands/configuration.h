#pragma once

#include <string>

// "Zapisz konfigurację": saves the six paths; a box only when they could not
// be saved anywhere, or hold a value the file cannot.
void SaveConfiguration();

// The warning box for a path that the configuration file cannot hold.
void ReportUnstorablePath(const std::string& value);
