#pragma once

#include <exception>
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

// Runs one command of a window. An error that leaves it is shown in the error
// box here, before it could unwind through the toolkit's own code, and the
// program goes on; what the command did before the error stays done.
template <typename Command>
void RunCommand(Command&& command)
{
    try {
        command();
    } catch (const std::exception& error) {
        ShowException(error.what());
    } catch (...) {
        ShowException(std::string());
    }
}

} // namespace toolkit
