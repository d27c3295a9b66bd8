#pragma once

#include <string>

// The folder of the compiler's own message files, with a separator at the
// end: "msg" beside the compiler proper that the driver at compilerPath runs
// (Debian's /usr/lib/<arch>/fpc/<version>/msg for /usr/bin/fpc), beside
// compilerPath itself, or two levels up (<root>/msg for
// <root>/bin/<target>/fpc.exe). Empty when none holds errore.msg.
std::string CompilerMessageFolder(const std::string& compilerPath);

// Durvan's Polish message file for the compiler at compilerPath, made in
// UserFilesDir from that compiler's own files, and made again whenever they
// change. Empty, so that the compiler keeps its own messages, when there is
// no UserFilesDir, the compiler's files are not found, the file cannot be
// written, or someone else could write it or a folder above it.
std::string PolishMessageFile(const std::string& compilerPath);
