#pragma once

#include <string>

namespace platform {

// A file of the user's own settings names the programs Durvan starts, so it
// is read only when no one else could have written it: the file, and every
// folder from it up to the root, through the links it passes, belongs to the
// user or the superuser and may be written by no one else. A group the user
// alone is in counts as the user's, and a folder with the sticky bit (/tmp)
// lets no one else replace what the user owns in it. Returns the first path
// that fails this, or empty when the file may be trusted. On Windows the
// profile folder's rights keep others out: always empty.
std::string WritableByOthers(const std::string& file);

} // namespace platform
