#pragma once

#include <string>

#include <windows.h>

// Puts the text on the clipboard, the owner's for the moment it is open;
// nothing when another program keeps it open.
void PutOnClipboard(HWND owner, const std::wstring& text);
