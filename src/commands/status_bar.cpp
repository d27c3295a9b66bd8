#include "commands/status_bar.h"

#include "globals/GlobalVar.h"
#include "platform/paths.h"
#include "toolkit/toolkit.h"

StatusPanelTexts StatusPanels()
{
    return {"Plik: " + platform::FileNamePart(SourceFileName),
            "Kompilator: " + platform::FileNameWithoutExtension(CompilerPath),
            "Edytor: " + platform::FileNameWithoutExtension(EditorPath)};
}

void UpdateStatusBar()
{
    const StatusPanelTexts panels = StatusPanels();
    toolkit::UI().SetStatusPanels(panels.file, panels.compiler, panels.editor);
    // A long name is cut short in its panel; its tip shows where it is, whole.
    toolkit::UI().SetStatusFileTip(WorkDir + SourceFileName);
}
