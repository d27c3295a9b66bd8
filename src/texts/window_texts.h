#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

// The fixed texts of the windows, UTF-8, shown alike by both front ends.

// The About window's note, its nine labels from top to bottom, and the author line.
extern const std::array<const char*, 9> AboutNoteLines;
extern const char* const AboutAuthorLine;
// The About window's description, each line with its own leading and trailing blanks.
extern const std::array<const char*, 15> AboutDescriptionLines;

// What a screen reader calls the report window's text.
extern const char* const ReportTextName;

// The configuration view's seven lines: each label followed by the path held in memory.
std::vector<std::string> ConfigListing();
// What stands before the configuration file's path in the configuration view.
std::string ConfigFileLead();

// The box after a report too large to be read whole: its name, how much of it
// is shown and how large it is.
std::string ReportTooLargeText(const std::string& name, std::uint64_t shownBytes, std::uint64_t fileBytes);
