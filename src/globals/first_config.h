#pragma once

// With no Durvan.par beside the program nor the user's own, takes the tools
// and documents the machine and the program's folder hold, as if they had
// been saved; nothing is written until the configuration is saved.
void UseFirstToolsWithoutConfigFile();
