#pragma once

#include <string>

namespace toolkit {

// The text of the error box: the message plus a full stop, unless it is empty
// or ends in a character of code 46 ('.') or lower.
std::string ErrorBoxText(const std::string& message);

// The application title: the executable's file name up to its first '.',
// every letter after the first in lower case.
std::string ApplicationTitle(const std::string& executablePath);

// Shows an exception that left a handler: stop box, caption the application title.
void ShowException(const std::string& message);

} // namespace toolkit
