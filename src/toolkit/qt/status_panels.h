#pragma once

class QString;

// The window that shows the status bar's three panels. The main window
// registers itself for as long as it exists, and the toolkit hands every
// change of the panels to it.
class StatusPanelOwner {
public:
    virtual void ShowStatusPanels(const QString& file, const QString& compiler, const QString& editor) = 0;
    virtual void ShowStatusFileTip(const QString& path) = 0;

protected:
    ~StatusPanelOwner() = default;
};
