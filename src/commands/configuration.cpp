/*
 * Turns the result of a configuration save into at most one warning box; a successful save stays
 * silent.
 */
#include "commands/configuration.h"

#include "globals/config_file.h"
#include "toolkit/toolkit.h"

namespace {

const char* const ErrorCaption = " Błąd!";

} // namespace

void SaveConfiguration()
{
    const ConfigSaveResult result = SaveConfig();
    // There is no default branch, so an outcome added without its own case would end the save with
    // no box.
    switch (result.outcome) {
    case ConfigSaveResult::Outcome::Saved:
        break;
    case ConfigSaveResult::Outcome::UnstorableValue:
        ReportUnstorablePath(result.detail);
        break;
    case ConfigSaveResult::Outcome::NotWritable:
        toolkit::WarningMessage("Nie można zapisać konfiguracji: " + result.detail, ErrorCaption);
        break;
    }
}

void ReportUnstorablePath(const std::string& value)
{
    // The value goes last, so a line end inside it cannot break up the explanation before it.
    toolkit::WarningMessage("Tej ścieżki nie można zapisać w pliku konfiguracji, bo zawiera znak końca wiersza "
                            "lub Ctrl+Z: " + value,
                            ErrorCaption);
}
