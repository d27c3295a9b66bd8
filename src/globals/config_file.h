#pragma once

#include <string>

// The six tool and document paths in "Durvan.par". The file beside the
// executable is the first place; the user's own file, UserConfigFile(), is
// read instead when it exists, and written when the program's folder cannot be.
// ProgramDir is found once, at start-up, before the first load.
void LoadConfig();
// Why the last LoadConfig passed over the user's own file (someone else could
// write it); empty when it did not. A save then never goes there either.
const std::string& UserConfigPassedOver();

// A save that went nowhere must reach the user, so no result is dropped.
struct [[nodiscard]] ConfigSaveResult {
    enum class Outcome {
        Saved,
        // A value the file cannot hold; nothing was written.
        UnstorableValue,
        // No place could be written; the old file stays as it was.
        NotWritable,
    };
    Outcome outcome;
    // The refused value, or the file that could not be written.
    std::string detail;
};
// Writes where the configuration was read from (beside the program when it
// was read from nowhere) and records in ConfigFilePath where it went.
ConfigSaveResult SaveConfig();

// The file beside the executable.
std::string ProgramConfigFile();
// $XDG_CONFIG_HOME/durvan/Durvan.par, %APPDATA%\Durvan\Durvan.par; empty
// when the user has no settings folder.
std::string UserConfigFile();
// The file in use: read or last saved, else where the next save goes first.
std::string ConfigFileInUse();

// True when the file can hold value as one of its lines: no CR, LF or byte 26.
bool FitsInConfig(const std::string& value);
