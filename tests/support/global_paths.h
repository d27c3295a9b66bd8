#pragma once

// Puts every global path, and the report last loaded, back to its value at
// start.
void ResetGlobalPaths();
