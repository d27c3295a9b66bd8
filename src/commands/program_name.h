#pragma once

#include <string>
#include <string_view>

// The name on the skeleton's program line, made from the source's name
// without its extension: a name the compiler takes stays exactly as it is;
// otherwise Polish letters become their base letters, anything else that no
// identifier may hold '_', a part that begins with a digit gets a '_' before
// it and a reserved word one after it. Dots join the parts of a dotted name.
std::string ProgramName(std::string_view nameWithoutExtension);
