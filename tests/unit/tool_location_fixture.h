/*
 * Brings the settings worked out for a tool and the live state of the dialog into one comparable,
 * printable form. The two As overloads do the mapping, so a failed comparison shows all five texts
 * side by side. The fixture adds the scripted toolkit and the single open dialog that its tests
 * share.
 */
#pragma once

#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "commands/tool_location.h"
#include "globals/GlobalVar.h"
#include "support/fresh_globals.h"
#include "support/scripted_toolkit.h"
#include "toolkit/file_dialog.h"

struct Settings {
    std::string title, filter, defaultExtension, fileName, folder;
    bool operator==(const Settings&) const = default;
};

inline std::ostream& operator<<(std::ostream& out, const Settings& s)
{
    return out << "{" << s.title << " | " << s.filter << " | " << s.defaultExtension << " | " << s.fileName << " | "
               << s.folder << "}";
}

inline Settings As(const toolkit::FileDialogState& state)
{
    return {state.title, state.filter, state.defaultExtension, state.fileName, state.initialFolder};
}

inline Settings As(const LocationDialogSettings& settings)
{
    return {settings.title, settings.filter, settings.defaultExtension, settings.initialFileName,
            settings.initialFolder};
}

inline const std::string DocumentFilter = "Dokumenty (*.pdf)|*.PDF|Win help (*.hlp)|*.HLP|Inne pliki (*.*)|*.*";

class ToolLocation : public FreshGlobals {
protected:
    /* Declared before the dialog, so it is built first and destroyed last. */
    ScriptedToolkit ui;
    toolkit::FileDialog openDialog{toolkit::FileDialogKind::Open};
};
