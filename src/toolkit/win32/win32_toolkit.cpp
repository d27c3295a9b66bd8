/*
 * Shows the program's message boxes, file dialogs and font dialog through Win32, and waits for a
 * running process behind a busy box. Text arrives as UTF-8, is widened for the system calls and is
 * turned back to UTF-8 on the way out. Each dialog method fills a system structure from the
 * caller's state, runs the dialog under a ProgramModal that supplies the owner window, and writes
 * the choice back only after the user confirms. The message boxes share one ProgramBoxes object,
 * which can be prepared ahead of its first use.
 */
#include "toolkit/win32/win32_toolkit.h"

#include <windows.h>

#include <commdlg.h>

#include <vector>

#include "platform/win32/wide_text.h"
#include "toolkit/file_dialog.h"
#include "toolkit/font_choice.h"
#include "toolkit/win32/busy_box.h"
#include "toolkit/win32/form.h"
#include "toolkit/win32/message_box.h"

// The toolkit's own MessageBox, not the API's macro for MessageBoxW.
#undef MessageBox

using platform::Utf8FromWide;
using platform::WideFromUtf8;

namespace {

// Room for a long path the user types, beyond MAX_PATH.
constexpr DWORD FileNameRoom = 32768;

// The common dialogs' library is loaded at the first dialog: linked in, it and
// what it loads would be loaded before the main window could paint.
template <typename Function>
Function* DialogFunction(const char* name)
{
    // A template has one such static per function type: the two file dialogs share theirs, and
    // ChooseFontW loads the library again, which only raises its reference count. It is not freed,
    // so the addresses stay valid.
    static const HMODULE library = LoadLibraryW(L"comdlg32.dll");
    return reinterpret_cast<Function*>(reinterpret_cast<void*>(GetProcAddress(library, name)));
}

} // namespace

std::wstring DialogFilter(const std::string& filter)
{
    std::wstring result;
    // An entry "Pascal" with the patterns *.pas and *.pp becomes Pascal, null, *.pas;*.pp, null.
    for (const toolkit::FilterEntry& entry : toolkit::ParseFilter(filter)) {
        result += WideFromUtf8(entry.description);
        result += L'\0';
        for (std::size_t i = 0; i < entry.patterns.size(); ++i)
            result += (i ? L";" : L"") + WideFromUtf8(entry.patterns[i]);
        result += L'\0';
    }
    // With no entries this null is the whole result, a length of 1, which RunFileDialog takes as
    // no filter.
    result += L'\0';
    return result;
}

std::wstring DialogDefaultExtension(const std::string& defaultExtension)
{
    const std::size_t period = defaultExtension.rfind('.');
    const std::string extension =
        period == std::string::npos ? defaultExtension : defaultExtension.substr(period + 1);
    // Tested after the cut, so that "*.PAS" passes as "PAS" while "*.*" leaves "*" and gives none.
    if (extension.find_first_of("*?") != std::string::npos)
        return {};
    return WideFromUtf8(extension);
}

Win32Toolkit::Win32Toolkit() : boxes_(std::make_unique<ProgramBoxes>()) {}

// Defaulted here because the header only declares ProgramBoxes, and unique_ptr needs the complete
// type to delete it.
Win32Toolkit::~Win32Toolkit() = default;

int Win32Toolkit::MessageBox(const std::string& text, const std::string& caption, int flags)
{
    return boxes_->Show(WideFromUtf8(text), WideFromUtf8(caption), flags, GetActiveWindow());
}

void Win32Toolkit::PrepareBoxes() { boxes_->Prepare(GetActiveWindow()); }

bool Win32Toolkit::RunFileDialog(toolkit::FileDialogKind kind, toolkit::FileDialogState& state)
{
    const std::wstring title = WideFromUtf8(state.title);
    const std::wstring filter = DialogFilter(state.filter);
    const std::wstring defaultExtension = DialogDefaultExtension(state.defaultExtension);
    const std::wstring initialFolder = WideFromUtf8(state.initialFolder);
    // The dialog reads the offered name from this buffer and writes the chosen path into it. The
    // zero fill ends the copied name; a name that would leave no room for its null is not offered
    // at all.
    std::vector<wchar_t> fileName(FileNameRoom, L'\0');
    const std::wstring lastName = WideFromUtf8(toolkit::OfferedFileName(state));
    if (lastName.size() < FileNameRoom)
        lastName.copy(fileName.data(), lastName.size());

    // Lives until the method returns, so it covers the whole run of the dialog.
    ProgramModal modal;
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = modal.Owner();
    dialog.lpstrFilter = filter.size() > 1 ? filter.c_str() : nullptr;
    // Windows counts filters from 1, and the state holds the same numbering in both directions.
    dialog.nFilterIndex = static_cast<DWORD>(state.filterIndex);
    dialog.lpstrFile = fileName.data();
    dialog.nMaxFile = FileNameRoom;
    dialog.lpstrInitialDir = initialFolder.empty() ? nullptr : initialFolder.c_str();
    dialog.lpstrTitle = title.c_str();
    dialog.lpstrDefExt = defaultExtension.empty() ? nullptr : defaultExtension.c_str();
    // The dialogs' defaults: no read-only box, resizable; nothing else.
    dialog.Flags = OFN_EXPLORER | OFN_HIDEREADONLY | OFN_ENABLESIZING;
    const BOOL confirmed = kind == toolkit::FileDialogKind::Save
                               ? DialogFunction<decltype(GetSaveFileNameW)>("GetSaveFileNameW")(&dialog)
                               : DialogFunction<decltype(GetOpenFileNameW)>("GetOpenFileNameW")(&dialog);
    // Zero means a cancel as well as a failure; the file name and filter index then keep their old
    // values.
    if (!confirmed)
        return false;
    state.fileName = Utf8FromWide(fileName.data());
    state.filterIndex = static_cast<int>(dialog.nFilterIndex);
    return true;
}

bool Win32Toolkit::RunFontDialog(toolkit::FontChoice& font)
{
    HDC screen = GetDC(nullptr);
    LOGFONTW chosen{};
    // A negative height asks for the character height without internal leading. At 96 dots per
    // inch, 10 points give 10 * 96 / 72, rounded to 13, so -13.
    chosen.lfHeight = -MulDiv(font.pointSize, GetDeviceCaps(screen, LOGPIXELSY), 72);
    ReleaseDC(nullptr, screen);
    chosen.lfWeight = font.bold ? FW_BOLD : FW_NORMAL;
    chosen.lfItalic = font.italic;
    chosen.lfCharSet = DEFAULT_CHARSET;
    const std::wstring family = WideFromUtf8(font.family);
    // At most 31 characters are copied, so the last of the 32 stays null from the initialisation.
    family.copy(chosen.lfFaceName, std::min<std::size_t>(family.size(), LF_FACESIZE - 1));

    ProgramModal modal;
    CHOOSEFONTW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = modal.Owner();
    dialog.lpLogFont = &chosen;
    // CF_INITTOLOGFONTSTRUCT makes the dialog open on the font set up in chosen.
    dialog.Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | (font.fixedPitchOnly ? CF_FIXEDPITCHONLY : 0);
    // Given, but without CF_LIMITSIZE they bound nothing, as the design has it.
    dialog.nSizeMin = font.minSize;
    dialog.nSizeMax = font.maxSize;
    if (!DialogFunction<decltype(ChooseFontW)>("ChooseFontW")(&dialog))
        return false;
    font.family = Utf8FromWide(chosen.lfFaceName);
    // The dialog reports tenths of a point, rounded here to whole points: 105 gives 11, 104 gives
    // 10. Without a size the old one stays.
    if (dialog.iPointSize > 0)
        font.pointSize = (dialog.iPointSize + 5) / 10;
    // Bold starts at weight 700, so a semibold face of 600 comes back as not bold.
    font.bold = chosen.lfWeight >= FW_BOLD;
    font.italic = chosen.lfItalic != 0;
    return true;
}

toolkit::ProcessWaitResult Win32Toolkit::WaitForProcess(platform::WatchedProcess& process,
                                                        const std::string& sourceName, int limitMs)
{
    // Where start-up could not make them over this window, the boxes a compile
    // ends with are made while the compiler runs.
    PrepareBoxes();
    return WaitWithBusyBox(process, sourceName, limitMs, BusyBoxDelayMs);
}
