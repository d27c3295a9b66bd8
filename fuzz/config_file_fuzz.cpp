// Any bytes as "Durvan.par": the six paths are read by the runtime's text
// rules, and saving then loading gives them back byte for byte.
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <string>
#include <string_view>

#include "fuzz_support.h"
#include "globals/GlobalVar.h"
#include "globals/config_file.h"
#include "support/scripted_toolkit.h"

namespace {

// The file's line order.
std::array<std::string*, 6> Paths()
{
    return {&EditorPath, &CompilerPath, &LibraryDocPath, &LanguageDocPath, &CompilerDocPath, &HelpReaderPath};
}

// Compares the globals themselves through their pointers, by position, so the expected values must
// stand in the order of Paths().
void CheckPaths(const std::array<std::string, 6>& expected, const std::string& when)
{
    const auto paths = Paths();
    for (std::size_t i = 0; i < paths.size(); ++i)
        fuzz::Check(*paths[i] == expected[i], when + ": line " + std::to_string(i + 1) + " reads \"" +
                                                  *paths[i] + "\", expected \"" + expected[i] + "\"");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static ScriptedToolkit toolkit;
    static const bool programFolderSet = [] {
        ProgramDir = fuzz::ScratchFolder();
        // No user's own file: the one beside the program is the one read.
        setenv("XDG_CONFIG_HOME", (fuzz::ScratchFolder() + "no-such-folder").c_str(), 1);
        return true;
    }();
    (void)programFolderSet;
    toolkit.boxes.clear();

    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const std::string file = fuzz::ScratchFolder() + ConfigFileName;
    fuzz::WriteFile(file, bytes);

    // Every line replaces its path, a missing line with the empty string.
    std::array<std::string, 6> expected;
    const auto lines = fuzz::ModelLines(bytes, true);
    for (std::size_t i = 0; i < expected.size() && i < lines.size(); ++i)
        expected[i] = lines[i];
    // A line holding a NUL is unusable and reads as empty.
    for (std::string& value : expected)
        if (value.find('\0') != std::string::npos)
            value.clear();
    for (std::string* path : Paths())
        *path = "left over";

    LoadConfig();
    CheckPaths(expected, "loaded");

    const ConfigSaveResult saved = SaveConfig();
    fuzz::Check(saved.outcome == ConfigSaveResult::Outcome::Saved, "saving failed: \"" + saved.detail + "\"");
    fuzz::Check(toolkit.boxes.empty(), "saving showed \"" +
                                           (toolkit.boxes.empty() ? std::string() : toolkit.boxes.front().text) + "\"");
    std::string written;
    for (const std::string& value : expected)
        written += value + "\r\n";
    fuzz::Check(fuzz::ReadFile(file) == written, "the saved file is not the six values with CR LF");
    const auto entries = std::distance(std::filesystem::directory_iterator(fuzz::ScratchFolder()),
                                       std::filesystem::directory_iterator());
    fuzz::Check(entries == 1, "saving left " + std::to_string(entries - 1) + " other files beside the configuration");

    for (std::string* path : Paths())
        *path = "left over";
    LoadConfig();
    CheckPaths(expected, "loaded again");
    return 0;
}
