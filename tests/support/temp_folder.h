#pragma once

#include <filesystem>
#include <string>

// A fresh folder under the system's temporary folder, removed with everything in it.
class TempFolder {
public:
    TempFolder();
    ~TempFolder();
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    // Ends with a separator, like WorkDir.
    const std::string& path() const { return path_; }
    std::string File(const std::string& name) const { return path_ + name; }
    void Write(const std::string& name, const std::string& bytes) const;
    std::string Read(const std::string& name) const;
    bool Exists(const std::string& name) const;
    // An executable shell script; body follows the "#!/bin/sh" line.
    std::string WriteScript(const std::string& name, const std::string& body) const;
    std::string MakeFolder(const std::string& name) const;

private:
    std::string path_;
};

// Reads a whole file; empty when it cannot be opened.
std::string ReadWholeFile(const std::string& path);
// Waits up to timeoutMs for a file to exist and to stop growing.
bool WaitForFile(const std::string& path, int timeoutMs = 5000);

// The program's paths are UTF-8; std::filesystem takes them as such only from
// UTF-8 strings of its own (on Windows a plain string is read in another code page).
inline std::filesystem::path Utf8Path(const std::string& path)
{
    return std::filesystem::path(std::u8string(path.begin(), path.end()));
}
inline std::string Utf8String(const std::filesystem::path& path)
{
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}
