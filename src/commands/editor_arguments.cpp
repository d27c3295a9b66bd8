#include "commands/editor_arguments.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "globals/GlobalVar.h"
#include "platform/system.h"

namespace {

using platform::PathStyle;

// How an editor is told where to put the cursor, each as its --help or
// manual page has it, counted as the editor counts.
enum class PlaceForm {
    GeditPlus,          // FILE +R:C, both from 1
    LineOnlyPlus,       // +R FILE: the column cannot be given
    LineColumnFromZero, // --line=R --column=C-1 FILE: the column from 0
    KateOptions,        // --line R --column C FILE, both from 1
    VimCursor,          // "+call cursor(R,C)" FILE, C in bytes as the compiler counts
    NanoPlus,           // +R,C FILE
    EmacsPlus,          // +R:C FILE
    VsCodeGoto,         // --goto FILE:R:C
    NotepadPlusPlus,    // -nR -cC FILE
};

struct KnownEditor {
    std::string_view name;
    PlaceForm form;
};

constexpr KnownEditor KnownEditors[] = {
    {"gedit", PlaceForm::GeditPlus},
    {"pluma", PlaceForm::LineOnlyPlus},
    {"mousepad", PlaceForm::LineColumnFromZero},
    {"geany", PlaceForm::LineColumnFromZero},
    {"kate", PlaceForm::KateOptions},
    {"kwrite", PlaceForm::KateOptions},
    {"vim", PlaceForm::VimCursor},
    {"gvim", PlaceForm::VimCursor},
    {"vim.basic", PlaceForm::VimCursor},
    {"vim.nox", PlaceForm::VimCursor},
    {"vim.gtk3", PlaceForm::VimCursor},
    {"vim.motif", PlaceForm::VimCursor},
    // Built without a script language: a row it takes, a call it refuses.
    {"vim.tiny", PlaceForm::LineOnlyPlus},
    {"nano", PlaceForm::NanoPlus},
    {"emacs", PlaceForm::EmacsPlus},
    {"emacs-nox", PlaceForm::EmacsPlus},
    {"emacs-gtk", PlaceForm::EmacsPlus},
    {"emacs-lucid", PlaceForm::EmacsPlus},
    {"code", PlaceForm::VsCodeGoto},
    {"code-oss", PlaceForm::VsCodeGoto},
    {"codium", PlaceForm::VsCodeGoto},
    {"code-insiders", PlaceForm::VsCodeGoto},
    {"notepad++", PlaceForm::NotepadPlusPlus},
};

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

std::optional<PlaceForm> FormOf(const std::string& path, PathStyle style)
{
    const std::string name = LookupName(path, style);
    for (const KnownEditor& editor : KnownEditors)
        if (editor.name == name)
            return editor.form;
    return std::nullopt;
}

std::vector<std::string> ArgumentsInForm(PlaceForm form, const std::string& file, SourcePlace place)
{
    const std::string row = std::to_string(place.row);
    const bool hasColumn = place.column > 0;
    const std::string column = std::to_string(place.column);
    switch (form) {
    case PlaceForm::GeditPlus:
        return {file, "+" + row + (hasColumn ? ":" + column : "")};
    case PlaceForm::LineOnlyPlus:
        return {"+" + row, file};
    case PlaceForm::LineColumnFromZero:
        if (!hasColumn)
            return {"--line=" + row, file};
        return {"--line=" + row, "--column=" + std::to_string(place.column - 1), file};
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

} // namespace

std::optional<SourcePlace> ShownErrorPlace()
{
    if (ShownCompileError.row <= 0 || ShownCompileError.source != WorkDir + SourceFileName)
        return std::nullopt;
    return SourcePlace{ShownCompileError.row, ShownCompileError.column};
}

std::vector<std::string> EditorArguments(const std::string& editorPath, const std::string& file,
                                         const std::optional<SourcePlace>& place, PathStyle style)
{
    if (!place || place->row <= 0)
        return {file};
    // "editor", "vi" or "gnome-text-editor" are links that name no editor;
    // the file they lead to does.
    std::optional<PlaceForm> form = FormOf(editorPath, style);
    if (!form)
        form = FormOf(platform::ResolvedPath(editorPath), style);
    if (!form)
        return {file};
    return ArgumentsInForm(*form, file, *place);
}
