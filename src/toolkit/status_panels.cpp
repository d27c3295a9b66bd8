/*
 * Keeps one borrowed pointer to the current view and forwards new panel texts through it.
 */
#include "toolkit/status_panels.h"

namespace toolkit {

namespace {

StatusPanelView* shownIn = nullptr;

} // namespace

StatusPanelView* ShowStatusPanelsIn(StatusPanelView* view)
{
    StatusPanelView* previous = shownIn;
    shownIn = view;
    return previous;
}

void StopShowingStatusPanelsIn(const StatusPanelView* view)
{
    // A window that closes after another has registered must not unregister its successor.
    if (shownIn == view)
        shownIn = nullptr;
}

void ShowStatusPanels(const StatusPanelTexts& texts)
{
    if (shownIn)
        shownIn->ShowStatusPanels(texts);
}

StatusPanelTexts FirstStatusPanels() { return {"Plik:", "Kompilator:", "Edytor:", ""}; }

} // namespace toolkit
