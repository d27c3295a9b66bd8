#pragma once

#include "toolkit/status_panels.h"

// The panels' texts from the global paths.
toolkit::StatusPanelTexts StatusPanels();
// Rewrites the main window's three status-bar panels from the global paths.
void UpdateStatusBar();
