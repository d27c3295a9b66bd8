#pragma once

// The busy box's controls and class name, which a program that drives Durvan
// from outside looks for as it does the windows' own.
namespace command_id {

enum Busy : unsigned short { Przerwij = 601, BusySourceName, BusySeconds };

} // namespace command_id

namespace window_class {

inline constexpr const wchar_t* BusyBox = L"TBusyBox";

} // namespace window_class
