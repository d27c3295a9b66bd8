#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "globals/GlobalVar.h"
#include "support/fresh_globals.h"
#include "support/scripted_toolkit.h"
#include "support/temp_folder.h"

using Words = std::vector<std::string>;

// Names that a shell would split, expand or run; every one must arrive whole.
inline const std::string Hostile = "a b; $(touch pwned) `touch pwned` 'q\" |x\n&y";

class Launcher : public FreshWorkFolder {
protected:
    bool SomethingRanInTheWorkFolder() const { return work.Exists("pwned"); }

    TempFolder tools;
    // The tools' own folder has a name a shell would break up too.
    const std::string toolFolder = tools.MakeFolder("my tools; $(touch pwned)");
    ScriptedToolkit ui;
};
