#pragma once
// Putting text on the clipboard.

#include <windows.h>

#include <string>

// Replaces the clipboard's content with text as CF_UNICODETEXT (Windows offers it as CF_TEXT
// too), the clipboard opened for owner; false when the clipboard could not be opened or the
// memory not allocated.
bool PutTextOnClipboard(HWND owner, const std::wstring& text);
