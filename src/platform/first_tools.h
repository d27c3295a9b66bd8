#pragma once

#include <string>

namespace platform {

// What a first start uses when there is no Durvan.par anywhere: the tools and
// documents found beside the program and on the machine, each empty where
// none was found. On POSIX the set-up script writes the first file instead,
// so nothing is looked for here.
struct FirstTools {
    std::string editor, compiler, libraryDoc, languageDoc, compilerDoc, helpReader;
};
FirstTools FindFirstTools(const std::string& programDir);

} // namespace platform
