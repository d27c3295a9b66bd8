#pragma once

#include "commands/message_kind.h"

namespace report {

// The compile command and the report read a line's kind alike.
using ::KindOfLine;
using ::MessageKind;

} // namespace report
