#pragma once

// The six tool and document paths in "Durvan.par" beside the executable.
void LoadConfig();
void SaveConfig();
