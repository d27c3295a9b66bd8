#pragma once

#include <string>

namespace toolkit {

// What the main window's three status-bar panels show, and the file panel's tip.
struct StatusPanelTexts {
    std::string file, compiler, editor;
    std::string fileTip;
};

// The design's widths of the three panels, left to right.
inline constexpr int StatusPanelWidths[3] = {150, 150, 200};

// The window that shows the panels: each front end's main window, registered
// for as long as it exists; tests register a recording one.
class StatusPanelView {
public:
    virtual void ShowStatusPanels(const StatusPanelTexts& texts) = 0;

protected:
    ~StatusPanelView() = default;
};

// Makes view the one that shows the panels from now on; the previous one is
// returned to the caller.
StatusPanelView* ShowStatusPanelsIn(StatusPanelView* view);
// Stops showing them in view, if it is the one that shows them.
void StopShowingStatusPanelsIn(const StatusPanelView* view);
// Hands the texts to the registered view; without one they go nowhere.
void ShowStatusPanels(const StatusPanelTexts& texts);

// Before the first refresh, which start-up makes before the window shows.
StatusPanelTexts FirstStatusPanels();

} // namespace toolkit
