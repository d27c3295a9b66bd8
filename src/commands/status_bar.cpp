#include "commands/status_bar.h"

#include "globals/GlobalVar.h"
#include "platform/paths.h"

toolkit::StatusPanelTexts StatusPanels()
{
    return {"Plik: " + platform::FileNamePart(SourceFileName),
            "Kompilator: " + platform::FileNameWithoutExtension(CompilerPath),
            "Edytor: " + platform::FileNameWithoutExtension(EditorPath),
            // A long name is cut short in its panel; its tip shows where it is, whole.
            WorkDir + SourceFileName};
}

void UpdateStatusBar() { toolkit::ShowStatusPanels(StatusPanels()); }
