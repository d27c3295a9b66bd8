/*
 * Carries a file dialog's settings to the toolkit and prepares the strings such dialogs need.
 * Setup fills the state and Execute passes it, with the dialog's kind, to the installed toolkit,
 * which must therefore be in place before a run. The free functions work on plain values:
 * ParseFilter splits a filter, QtFilterString rebuilds its result in Qt's form, and the other two
 * adjust file names.
 */
#include "toolkit/file_dialog.h"

#include "platform/paths.h"
#include "platform/system.h"

namespace toolkit {

// Leaves fileName and filterIndex alone, so the last confirmed choice survives a new setup.
void FileDialog::Setup(const std::string& title, const std::string& filter, const std::string& defaultExtension,
                       const std::string& initialFolder)
{
    state_.title = title;
    state_.filter = filter;
    state_.defaultExtension = defaultExtension;
    state_.initialFolder = initialFolder;
}

bool FileDialog::Execute()
{
    return UI().RunFileDialog(kind_, state_);
}

std::string OfferedFileName(const FileDialogState& state)
{
    const std::string folder = platform::FolderPart(state.fileName);
    if (folder.empty() || state.initialFolder.empty())
        return state.fileName;
    // Completed on a copy, so the folder compares alike with or without its closing separator and
    // the state stays as set.
    std::string initialFolder = state.initialFolder;
    if (!platform::EndsWithSeparator(initialFolder))
        initialFolder += platform::NativeSeparator();
    if (platform::SameFileName(folder, initialFolder))
        return state.fileName;
    return platform::FileNamePart(state.fileName);
}

std::vector<FilterEntry> ParseFilter(const std::string& filter)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    // The <= lets a filter ending in a bar yield a last empty part; an empty filter yields no
    // parts.
    while (start <= filter.size() && !filter.empty()) {
        const std::size_t bar = filter.find('|', start);
        parts.push_back(filter.substr(start, bar == std::string::npos ? std::string::npos : bar - start));
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    std::vector<FilterEntry> entries;
    // "Pascal|*.pas;*.pp|Rest" has three parts: the first two make an entry with two patterns, and
    // "Rest" has no partner and is dropped.
    for (std::size_t i = 0; i + 1 < parts.size(); i += 2) {
        FilterEntry entry{parts[i], {}};
        std::size_t from = 0;
        const std::string& patterns = parts[i + 1];
        while (from <= patterns.size()) {
            const std::size_t semicolon = patterns.find(';', from);
            const std::string pattern =
                patterns.substr(from, semicolon == std::string::npos ? std::string::npos : semicolon - from);
            if (!pattern.empty())
                entry.patterns.push_back(pattern);
            if (semicolon == std::string::npos)
                break;
            from = semicolon + 1;
        }
        // Added even without patterns, so that later entries keep their position in the filter.
        entries.push_back(entry);
    }
    return entries;
}

std::string QtFilterString(const std::string& filter)
{
    std::string result;
    for (const FilterEntry& entry : ParseFilter(filter)) {
        if (!result.empty())
            result += ";;";
        // "Pascal|*.pas;*.pp|All|*.*" becomes "Pascal (*.pas *.pp);;All (*.*)".
        result += entry.description + " (";
        for (std::size_t i = 0; i < entry.patterns.size(); ++i)
            result += (i ? " " : "") + entry.patterns[i];
        result += ")";
    }
    return result;
}

std::string ApplyDefaultExtension(const std::string& path, const std::string& defaultExtension)
{
    // The platform dialogs take "*.PAS" and ".exe" alike: what follows the last
    // period is the extension, and a wildcard there means none.
    const std::size_t period = defaultExtension.rfind('.');
    const std::string extension =
        period == std::string::npos ? defaultExtension : defaultExtension.substr(period + 1);
    if (extension.empty() || extension.find_first_of("*?") != std::string::npos)
        return path;
    const std::string name = platform::FileNamePart(path);
    // Only the name part is searched for a period, so one in a folder's name does not count as an
    // extension.
    if (name.empty() || name.find('.') != std::string::npos || platform::FileExists(path))
        return path;
    return path + "." + extension;
}

} // namespace toolkit
