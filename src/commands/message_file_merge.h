#pragma once

#include <optional>
#include <string>
#include <string_view>

// The compiler's message file in Polish, made so that it cannot change what
// compiles: every entry, number and level of the compiler's own English file
// (its multi-line entries as they are), each text from the Polish file only
// where that has an entry of the same name, number and level with the same
// placeholders ($1, $2, ...) and the line stays within the 255 bytes the
// compiler reads of one, else the English text. The level words ("Błąd:",
// ...) are taken only as the words the log is read by. Polish texts are written in
// UTF-8 with no code page named, so the compiler passes them on unconverted.
// Nothing when the Polish file's code page (852 or 28592) is not known.
// LF ends each line.
std::optional<std::string> MergePolishMessages(std::string_view english, std::string_view polish);
