#pragma once

#include <string>

struct StatusPanelTexts {
    std::string file, compiler, editor;
};

StatusPanelTexts StatusPanels();
// Rewrites the main window's three status-bar panels from the global paths.
void UpdateStatusBar();
