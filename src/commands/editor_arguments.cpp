#include "commands/editor_arguments.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <limits>
#include <string_view>

#include "commands/launcher.h"
#include "globals/GlobalVar.h"
#include "platform/errors.h"
#include "platform/system.h"
#include "platform/text_file.h"

namespace {

using platform::PathStyle;

// How an editor is told where to put the cursor, each as its --help or
// manual page has it.
enum class PlaceForm {
    GeditPlus,          // FILE +R:C, both from 1
    LineOnlyPlus,       // +R FILE: the column cannot be given
    LineColumnFromZero, // --line=R --column=C-1 FILE: the column from 0
    KateOptions,        // --line R --column C FILE, both from 1
    VimCursor,          // "+call cursor(R,C)" FILE
    NanoPlus,           // +R,C FILE
    EmacsPlus,          // +R:C FILE
    VsCodeGoto,         // --goto FILE:R:C
    NotepadPlusPlus,    // -nR -cC FILE
};

// What an editor's column counts, as tried with each editor.
enum class ColumnUnit { Bytes, Characters, ScreenColumns };

// Whether the editor shows itself in a terminal rather than a window.
enum class Screen {
    Window,
    Terminal,
    AsItsFile, // "emacs" is a link to the window or the terminal build
};

struct KnownEditor {
    std::string_view name;
    PlaceForm form;
    ColumnUnit unit;
    Screen screen = Screen::Window;
};

constexpr KnownEditor KnownEditors[] = {
    {"gedit", PlaceForm::GeditPlus, ColumnUnit::Characters},
    {"pluma", PlaceForm::LineOnlyPlus, ColumnUnit::Characters},
    {"mousepad", PlaceForm::LineColumnFromZero, ColumnUnit::ScreenColumns},
    {"geany", PlaceForm::LineColumnFromZero, ColumnUnit::Bytes},
    {"kate", PlaceForm::KateOptions, ColumnUnit::Characters},
    {"kwrite", PlaceForm::KateOptions, ColumnUnit::Characters},
    {"vim", PlaceForm::VimCursor, ColumnUnit::Bytes, Screen::Terminal},
    {"gvim", PlaceForm::VimCursor, ColumnUnit::Bytes},
    {"vim.basic", PlaceForm::VimCursor, ColumnUnit::Bytes, Screen::Terminal},
    {"vim.nox", PlaceForm::VimCursor, ColumnUnit::Bytes, Screen::Terminal},
    {"vim.gtk3", PlaceForm::VimCursor, ColumnUnit::Bytes, Screen::Terminal},
    {"vim.motif", PlaceForm::VimCursor, ColumnUnit::Bytes, Screen::Terminal},
    // Built without a script language: a row it takes, a call it refuses.
    {"vim.tiny", PlaceForm::LineOnlyPlus, ColumnUnit::Bytes, Screen::Terminal},
    {"nano", PlaceForm::NanoPlus, ColumnUnit::ScreenColumns, Screen::Terminal},
    {"emacs", PlaceForm::EmacsPlus, ColumnUnit::ScreenColumns, Screen::AsItsFile},
    {"emacs-nox", PlaceForm::EmacsPlus, ColumnUnit::ScreenColumns, Screen::Terminal},
    {"emacs-gtk", PlaceForm::EmacsPlus, ColumnUnit::ScreenColumns},
    {"emacs-lucid", PlaceForm::EmacsPlus, ColumnUnit::ScreenColumns},
    {"code", PlaceForm::VsCodeGoto, ColumnUnit::Characters},
    {"code-oss", PlaceForm::VsCodeGoto, ColumnUnit::Characters},
    {"codium", PlaceForm::VsCodeGoto, ColumnUnit::Characters},
    {"code-insiders", PlaceForm::VsCodeGoto, ColumnUnit::Characters},
    {"notepad++", PlaceForm::NotepadPlusPlus, ColumnUnit::Bytes},
};

// The editors' own default tab width.
constexpr int TabWidth = 8;
// A one-file program's source is far smaller; a larger file is not read.
constexpr std::uint64_t SourceSizeLimit = 16 * 1024 * 1024;

// The length of the UTF-8 sequence a lead byte begins; 0 for a byte that
// begins none.
std::size_t SequenceLength(unsigned char lead)
{
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

bool IsUtf8(std::string_view text)
{
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = SequenceLength(static_cast<unsigned char>(text[at]));
        if (length == 0 || at + length > text.size())
            return false;
        for (std::size_t next = at + 1; next < at + length; ++next)
            if ((static_cast<unsigned char>(text[next]) & 0xC0) != 0x80)
                return false;
        at += length;
    }
    return true;
}

// The column, from 1, of the byte column counted in characters, each tab
// reaching the next multiple of tabWidth when tabWidth is not 0. A column past
// the line's end (the source changed since, or a wild log) is the place just
// after its last character, which every editor can show.
int CountedColumn(const SourcePlace& place, int tabWidth)
{
    if (!place.line || place.column <= 0)
        return place.column;
    const std::string& line = *place.line;
    const std::size_t before = std::min(static_cast<std::size_t>(place.column - 1), line.size());
    const bool utf8 = IsUtf8(line);
    // Wide enough for a line of tabs as long as a string can be.
    std::int64_t counted = 0;
    for (std::size_t at = 0; at < before;) {
        const unsigned char c = static_cast<unsigned char>(line[at]);
        counted = c == '\t' && tabWidth > 0 ? (counted / tabWidth + 1) * tabWidth : counted + 1;
        at += utf8 ? SequenceLength(c) : 1;
    }
    return static_cast<int>(std::min<std::int64_t>(counted + 1, std::numeric_limits<int>::max()));
}

// Windows names ignore case and carry ".exe"; POSIX names are exact, and
// "vim.basic" has no extension to lose.
std::string LookupName(const std::string& path, PathStyle style)
{
    std::string name = platform::FileNamePart(path, style);
    if (style != PathStyle::Windows)
        return name;
    std::transform(name.begin(), name.end(), name.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    constexpr std::string_view Exe = ".exe";
    if (name.size() > Exe.size() && name.compare(name.size() - Exe.size(), Exe.size(), Exe) == 0)
        name.resize(name.size() - Exe.size());
    return name;
}

const KnownEditor* EditorNamed(const std::string& path, PathStyle style)
{
    const std::string name = LookupName(path, style);
    for (const KnownEditor& editor : KnownEditors)
        if (editor.name == name)
            return &editor;
    return nullptr;
}

int ColumnIn(ColumnUnit unit, const SourcePlace& place)
{
    switch (unit) {
    case ColumnUnit::Bytes: return place.column;
    case ColumnUnit::Characters: return CharacterColumn(place);
    case ColumnUnit::ScreenColumns: return ScreenColumn(place);
    }
    return place.column;
}

std::vector<std::string> ArgumentsFor(const KnownEditor& editor, const std::string& file, const SourcePlace& place)
{
    const std::string row = std::to_string(place.row);
    const bool hasColumn = place.column > 0;
    const int counted = ColumnIn(editor.unit, place);
    const std::string column = std::to_string(counted);
    switch (editor.form) {
    case PlaceForm::GeditPlus:
        return {file, "+" + row + (hasColumn ? ":" + column : "")};
    case PlaceForm::LineOnlyPlus:
        return {"+" + row, file};
    case PlaceForm::LineColumnFromZero:
        if (!hasColumn)
            return {"--line=" + row, file};
        return {"--line=" + row, "--column=" + std::to_string(counted - 1), file};
    case PlaceForm::KateOptions:
        if (!hasColumn)
            return {"--line", row, file};
        return {"--line", row, "--column", column, file};
    case PlaceForm::VimCursor:
        if (!hasColumn)
            return {"+" + row, file};
        return {"+call cursor(" + row + "," + column + ")", file};
    case PlaceForm::NanoPlus:
        return {"+" + row + (hasColumn ? "," + column : ""), file};
    case PlaceForm::EmacsPlus:
        return {"+" + row + (hasColumn ? ":" + column : ""), file};
    case PlaceForm::VsCodeGoto:
        return {"--goto", file + ":" + row + (hasColumn ? ":" + column : "")};
    case PlaceForm::NotepadPlusPlus:
        if (!hasColumn)
            return {"-n" + row, file};
        return {"-n" + row, "-c" + column, file};
    }
    return {file};
}

// The source's line at row; nothing where the file cannot be read that far.
std::optional<std::string> SourceLine(const std::string& path, int row)
{
    try {
        platform::TextReader source;
        if (!source.Open(path, SourceSizeLimit))
            return std::nullopt;
        std::string line;
        for (int at = 1; at <= row; ++at)
            if (!source.ReadLine(line))
                return std::nullopt;
        return line;
    } catch (const platform::InOutError&) {
        return std::nullopt;
    }
}

} // namespace

int CharacterColumn(const SourcePlace& place) { return CountedColumn(place, 0); }

int ScreenColumn(const SourcePlace& place) { return CountedColumn(place, TabWidth); }

std::string ShownErrorFile()
{
    const bool current = ShownCompileError.source == WorkDir + SourceFileName;
    return current && !ShownCompileError.file.empty() ? ShownCompileError.file : SourceFileName;
}

std::optional<SourcePlace> ShownErrorPlace()
{
    const std::string source = WorkDir + SourceFileName;
    if (ShownCompileError.row <= 0 || ShownCompileError.source != source)
        return std::nullopt;
    return SourcePlace{ShownCompileError.row, ShownCompileError.column,
                       SourceLine(PathFromWorkDir(ShownErrorFile()), ShownCompileError.row)};
}

std::vector<std::string> EditorArguments(const std::string& editorPath, const std::string& file,
                                         const std::optional<SourcePlace>& place, PathStyle style)
{
    if (!place || place->row <= 0)
        return {file};
    // "editor", "vi" or "gnome-text-editor" are links that name no editor;
    // the file they lead to does.
    const KnownEditor* editor = EditorNamed(editorPath, style);
    if (!editor)
        editor = EditorNamed(platform::ResolvedPath(editorPath), style);
    if (!editor)
        return {file};
    return ArgumentsFor(*editor, file, *place);
}

bool EditorNeedsTerminal(const std::string& editorPath, PathStyle style)
{
    const KnownEditor* editor = EditorNamed(editorPath, style);
    if (!editor || editor->screen == Screen::AsItsFile) {
        const KnownEditor* file = EditorNamed(platform::ResolvedPath(editorPath), style);
        if (file && file->screen != Screen::AsItsFile)
            editor = file;
    }
    return editor && editor->screen == Screen::Terminal;
}
