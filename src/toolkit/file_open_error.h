#pragma once

#include <stdexcept>
#include <string>

namespace toolkit {

// A file that exists but cannot be opened for reading, in the toolkit's own
// words: Cannot open file "<full path>". <system reason>
class FileOpenError : public std::runtime_error {
public:
    FileOpenError(const std::string& path, const std::string& reason)
        : std::runtime_error("Cannot open file \"" + path + "\". " + reason), path_(path)
    {
    }
    const std::string& path() const { return path_; }

private:
    std::string path_;
};

} // namespace toolkit
